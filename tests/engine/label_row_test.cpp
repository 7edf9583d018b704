// Labels set side by side as one word: measured as the renderer draws them, meeting at their
// edges right to left, fitted about their centre alike, and put back when kept apart.
#include "engine/label_row.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace engine;

// Each text's box is 20 high and as wide as the table says; its ink leaves 2 clear on every
// side and holds what a label draws.
class MeasuringRenderer : public Renderer {
 public:
  explicit MeasuringRenderer(std::map<std::string, float> widths) : widths_(std::move(widths)) {}
  void drawPicture(const Picture&, const Rect&, const Transform&, Color4B) override {}
  void drawSolidRect(const Rect&, const Transform&, Color4B) override {}
  void drawText(const std::string& text, const TextStyle&, Vec2, const Transform& world,
                Color4B) override {
    // Where the label's position landed, and how much it was shrunk to fit.
    drawn[text] = {world.apply({0, 0}).x, world.a};
  }
  Size measureText(const std::string& text, const TextStyle&) override {
    return {widths_.at(text), 20};
  }
  Rect measureInk(const std::string& text, const TextStyle& style) override {
    const Size box = measureText(text, style);
    return {{2, 2}, {box.width - 4, box.height - 4}};
  }
  void drawWebPage(const std::string&, const WebPageStandIn&, const Rect&, const Transform&,
                   std::uint8_t) override {}
  void pushClip(const Rect&, const Transform&) override {}
  void popClip() override {}

  struct Drawn {
    float x = 0, shrink = 0;
  };
  std::map<std::string, Drawn> drawn;

 private:
  std::map<std::string, float> widths_;
};

struct Row {
  Row() {
    for (const char* text : {"a", "b", "c"}) {
      auto label = Label::createWithTTF(text, "font.ttf", 10);
      parent->addChild(label);
      pieces.push_back(label);
    }
    pieces[0]->setPosition(300, 50);
    pieces[1]->setPosition(200, 50);
    pieces[2]->setPosition(100, 50);
    row = LabelRow::create(pieces);
    parent->addChild(row, LabelRow::kBeforePieces);
  }
  void draw(Renderer& renderer) { parent->visit(renderer, Transform{}, DrawState{}); }

  NodePtr parent = Node::create();
  std::vector<LabelPtr> pieces;
  LabelRowPtr row;
};

TEST(LabelRow, JoinedPiecesMeetRightToLeftAroundTheCentreAndFitTheirRoomAlike) {
  const struct {
    const char* name;
    float room;
    float pieceScale;
    float fit;
    // The middles of the pieces once drawn, before the seam's overlap.
    float a, b, c;
  } cases[] = {
      // 40 + 60 + 20 = 120 wide about 200: from 260 leftwards.
      {"room to spare", 500, 1, 1, 240, 190, 150},
      {"pieces at their own scale", 500, 0.5f, 1, 220, 195, 175},
      // Twice as wide as the room: everything at half, still about 200.
      {"too wide", 60, 1, 0.5f, 220, 195, 175},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Row r;
    for (auto& p : r.pieces) p->setScale(c.pieceScale);
    r.row->joinAround({200, 50}, {c.room, 100});
    MeasuringRenderer renderer({{"a", 40}, {"b", 60}, {"c", 20}});
    r.draw(renderer);
    EXPECT_FLOAT_EQ(r.row->fitScale(), c.fit);
    // Each seam overlaps by half a unit, so that rounding never opens a gap.
    EXPECT_NEAR(r.pieces[0]->position().x, c.a, 1e-4);
    EXPECT_NEAR(r.pieces[1]->position().x, c.b + 0.5f, 1e-4);
    EXPECT_NEAR(r.pieces[2]->position().x, c.c + 1.0f, 1e-4);
    for (const auto& p : r.pieces) EXPECT_FLOAT_EQ(p->position().y, 50);
    // The pieces are drawn where the row put them, in the same frame, all shrunk alike.
    for (const char* text : {"a", "b", "c"}) {
      EXPECT_NEAR(renderer.drawn[text].shrink, c.fit * c.pieceScale, 1e-4) << text;
    }
    EXPECT_NEAR(renderer.drawn["a"].x, c.a, 1e-4);
  }
}

TEST(LabelRow, AShortRowOfTallPiecesFitsTheRoomsHeight) {
  Row r;
  r.row->joinAround({200, 50}, {500, 8});  // ink reaches 8 above and below the middle
  MeasuringRenderer renderer({{"a", 40}, {"b", 60}, {"c", 20}});
  r.draw(renderer);
  EXPECT_FLOAT_EQ(r.row->fitScale(), 0.5f);
}

TEST(LabelRow, KeptApartThePiecesGoBackAndStayWhereTheyArePut) {
  Row r;
  MeasuringRenderer renderer({{"a", 40}, {"b", 60}, {"c", 20}});
  r.row->joinAround({200, 50}, {500, 100});
  r.draw(renderer);
  ASSERT_NE(r.pieces[2]->position().x, 100);
  r.row->keepApart();
  EXPECT_FALSE(r.row->joined());
  EXPECT_FLOAT_EQ(r.row->fitScale(), 1);
  EXPECT_EQ(r.pieces[0]->position().x, 300);
  EXPECT_EQ(r.pieces[1]->position().x, 200);
  EXPECT_EQ(r.pieces[2]->position().x, 100);
  r.pieces[2]->setPosition(90, 40);
  r.draw(renderer);
  EXPECT_EQ(r.pieces[2]->position(), (Vec2{90, 40}));
  EXPECT_FLOAT_EQ(renderer.drawn["c"].x, 90);
}

}  // namespace

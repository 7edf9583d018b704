// Which OpenGL renderer strings name a software rasteriser.
#include "engine/sdl/software_gl.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* glRenderer;
  bool software;
};

// The hard cases are the cards: "LLVM" also stands in the AMD string and "Mesa" in the Intel and
// virgl ones, so neither word alone may decide. An empty name counts as hardware. The string is
// printed when a case fails.
TEST(SoftwareGl, TellsMesasRasterisersFromGraphicsCards) {
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::sdl::isSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace

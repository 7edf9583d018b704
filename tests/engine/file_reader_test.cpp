/*
 * Checks that readOrdinaryFile returns the whole contents of a regular file within a limit, and a
 * worded problem for everything else. Each case has a small function that puts its input into a
 * new scratch folder and returns the path, which the single test body then reads.
 */
#include "engine/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "service_test_support.h"

namespace engine {
namespace {

using engine::testing::ScratchFolder;

struct ReadCase {
  const char* label;
  // Puts the input in place and returns its path.
  std::string (*make)(const ScratchFolder&);
  std::size_t limit;
  // A null pointer marks failure, so the empty file can expect "" and still count as a successful
  // read.
  const char* bytes;    // expected contents; nullptr when the read must fail
  const char* problem;  // expected problem when it fails
};

std::string smallFile(const ScratchFolder& f) {
  return f.write("data.plist", "<plist/>");
}
std::string emptyFile(const ScratchFolder& f) {
  return f.write("empty.plist", "");
}
std::string folder(const ScratchFolder& f) {
  // Writing a file below data.plist turns that name into a folder; the comma then yields the
  // folder's path instead of the file's.
  return f.write("data.plist/inside", "x"), (f.path() / "data.plist").string();
}
std::string zeroDevice(const ScratchFolder&) {
  // Reading this to its end would never finish, so it has to be refused by its kind.
  return "/dev/zero";
}
std::string pipeWithNoWriter(const ScratchFolder& f) {
  const auto path = (f.path() / "data.plist").string();
  // Opening a pipe for reading normally blocks until someone writes, so a reader that opens it
  // without care would hang the test instead of failing it.
  mkfifo(path.c_str(), 0600);
  return path;
}
std::string missing(const ScratchFolder& f) {
  return (f.path() / "none.plist").string();
}
std::string elevenBytes(const ScratchFolder& f) {
  // Eleven bytes serve both sides of the limit: 11 is accepted, 10 is not.
  return f.write("big.plist", "0123456789A");
}
std::string sparseBeyond64Mb(const ScratchFolder& f) {
  const auto path = f.write("huge.plist", "");
  std::filesystem::resize_file(path, kMaxInputFileSize + 1);  // sparse: no disk is used
  return path;
}

class ReadOrdinaryFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadOrdinaryFileTest, ReadsOnlyOrdinaryFilesWithinTheLimit) {
  // A new folder for each case, since several of them use the name data.plist for different kinds
  // of input.
  ScratchFolder f;
  const auto& c = GetParam();
  const auto read = readOrdinaryFile(c.make(f), c.limit);
  if (c.bytes) {
    ASSERT_TRUE(read.bytes) << read.problem;
    EXPECT_EQ(*read.bytes, c.bytes);
    // A successful read must leave the problem empty, so callers see one of the two and not both.
    EXPECT_EQ(read.problem, "");
  } else {
    EXPECT_FALSE(read.bytes);
    EXPECT_EQ(read.problem, c.problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ReadOrdinaryFileTest,
    ::testing::Values(
        ReadCase{"small_file", smallFile, kMaxInputFileSize, "<plist/>", ""},
        ReadCase{"empty_file", emptyFile, kMaxInputFileSize, "", ""},
        ReadCase{"exactly_at_the_limit", elevenBytes, 11, "0123456789A", ""},
        ReadCase{"one_byte_over_the_limit", elevenBytes, 10, nullptr, "is larger than 10 bytes"},
        ReadCase{"sparse_file_over_64_mb", sparseBeyond64Mb, kMaxInputFileSize, nullptr,
                 "is larger than 64 MB"},
        ReadCase{"folder", folder, kMaxInputFileSize, nullptr, "is a folder, not an ordinary file"},
        ReadCase{"endless_device", zeroDevice, kMaxInputFileSize, nullptr,
                 "is a device, not an ordinary file"},
        ReadCase{"pipe_with_no_writer", pipeWithNoWriter, kMaxInputFileSize, nullptr,
                 "is a pipe, not an ordinary file"},
        ReadCase{"missing", missing, kMaxInputFileSize, nullptr,
                 "cannot be opened (No such file or directory)"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine

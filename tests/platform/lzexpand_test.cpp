// The LZ expander on hand-made streams: literals, pairs reaching into the
// initial blank window and overlapping their own output, the declared length,
// streams that end early, and plain files read as they are.
#include "platform/lzexpand.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Header(std::uint32_t length) {
  Bytes b = {'S', 'Z', 'D', 'D', 0x88, 0xF0, 0x27, 0x33, 'A', 'g'};
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(length >> (8 * i)));
  return b;
}

std::string Expand(const Bytes& in, int chunk = 7) {
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(in.data()), in.size(), "rb");
  EXPECT_NE(f, nullptr);
  LzExpander x(f);
  std::string out;
  std::uint8_t buf[64];
  for (int n; (n = x.Read(buf, chunk)) > 0;) out.append(reinterpret_cast<char*>(buf), std::size_t(n));
  std::fclose(f);
  return out;
}

}  // namespace

TEST(LzExpand, LiteralsAndPairs) {
  // Control 0b00000011: two literals "ab", then a pair from 4080 (where "a"
  // went) of length 5: "ababa" (it overlaps what it writes); then a pair
  // from 4000 (still blanks) of length 3.
  Bytes s = Header(10);
  Bytes body = {0x03, 'a', 'b', 0xF0, 0xF2, 0xA0, 0xF0};
  s.insert(s.end(), body.begin(), body.end());
  EXPECT_EQ(Expand(s), "abababa   ");
  EXPECT_EQ(Expand(s, 1), "abababa   ");
}

TEST(LzExpand, DeclaredLengthAndEarlyEnd) {
  Bytes s = Header(4);
  Bytes body = {0xFF, 'w', 'x', 'y', 'z', 'q', 'q'};
  s.insert(s.end(), body.begin(), body.end());
  EXPECT_EQ(Expand(s), "wxyz");  // never more than declared
  s = Header(1000);
  body = {0x01, 'k', 0x10};  // a pair whose second byte is missing
  s.insert(s.end(), body.begin(), body.end());
  EXPECT_EQ(Expand(s), "k");
}

TEST(LzExpand, PlainFilesReadAsTheyAre) {
  for (std::string text : {std::string(""), std::string("short"), std::string("SZDD but no header, longer than fourteen")}) {
    Bytes b(text.begin(), text.end());
    EXPECT_EQ(Expand(b), text);
  }
}

TEST(LzExpand, HandlesOfTheFileFunctions) {
  char name[] = "/tmp/lzexpand-XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  Bytes s = Header(3);
  s.insert(s.end(), {0x07, 'x', 'y', 'z'});
  ASSERT_EQ(write(fd, s.data(), s.size()), ssize_t(s.size()));
  close(fd);
  int h = LZOpenFile(name);
  ASSERT_GE(h, 0);
  char out[8];
  EXPECT_EQ(LZRead(h, out, 8), 3);
  EXPECT_EQ(std::string(out, 3), "xyz");
  EXPECT_EQ(LZRead(h, out, 8), 0);
  LZClose(h);
  EXPECT_LT(LZRead(h, out, 8), 0);
  EXPECT_LT(LZOpenFile("/nonexistent/file"), 0);
  unlink(name);
}

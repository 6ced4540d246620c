// A JPEG cut short is told from a whole one by its markers alone.
#include "image/JpegStructure.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. `make` is a function rather than ready bytes, so the fixtures are read
// when the test runs, not while static data is being set up.
struct Bytes {
  const char* name;
  std::string (*make)();
  bool whole;
};

// Lets GoogleTest show a failing row by its name; without it the struct would be printed as raw
// bytes.
void PrintTo(const Bytes& row, std::ostream* os) { *os << row.name; }

// A comment segment holding the end marker's bytes, put in after the start marker.
std::string WithCommentHoldingEnd(const std::string& jpeg) {
  // The length 00 06 counts itself and the four bytes FF D9 00 00, so a reader stepping by segment
  // length passes over them. The size 8 must be given: the literal holds zero bytes, and the
  // string would otherwise end after FF FE.
  return jpeg.substr(0, 2) + std::string("\xFF\xFE\x00\x06\xFF\xD9\x00\x00", 8) + jpeg.substr(2);
}

const Bytes kRows[] = {
    {"Baseline", [] { return Fixture("photo.jpg"); }, true},
    {"Progressive", [] { return Fixture("progressive.jpg"); }, true},
    {"BytesAfterTheEnd", [] { return Fixture("photo.jpg") + "trailing data a camera left"; }, true},
    {"FillBytesBeforeAMarker",
     [] {
       const std::string jpeg = Fixture("photo.jpg");
       // The format allows extra FF bytes ahead of a marker, so the image stays whole.
       return jpeg.substr(0, 2) + "\xFF\xFF" + jpeg.substr(2);
     },
     true},
    {"CutInTheScan", [] { return Cut(Fixture("photo.jpg"), Fixture("photo.jpg").size() - 40); }, false},
    {"CutBeforeTheEndMarker", [] { return Cut(Fixture("photo.jpg"), Fixture("photo.jpg").size() - 2); }, false},
    {"CutHalfWayThroughTheEndMarker", [] { return Cut(Fixture("photo.jpg"), Fixture("photo.jpg").size() - 1); }, false},
    {"CutInALaterProgressiveScan",
     [] { return Cut(Fixture("progressive.jpg"), Fixture("progressive.jpg").size() - 30); }, false},
    {"CutInTheHeaders", [] { return Cut(Fixture("photo.jpg"), 100); }, false},
    {"EndMarkerInACommentThenCut",
     [] {
       const std::string jpeg = WithCommentHoldingEnd(Fixture("photo.jpg"));
       // The real end marker is gone, yet the comment's FF D9 is still there: a plain search for
       // those two bytes would call this file whole.
       return Cut(jpeg, jpeg.size() - 20);
     },
     false},
    {"EndMarkerInACommentWhole", [] { return WithCommentHoldingEnd(Fixture("photo.jpg")); }, true},
    {"StartMarkerOnly", [] { return std::string("\xFF\xD8", 2); }, false},
    {"Png", [] { return Fixture("image.png"); }, false},
    {"Empty", [] { return std::string(); }, false},
};

class JpegStructureTest : public ::testing::TestWithParam<Bytes> {};

TEST_P(JpegStructureTest, ReachesItsEnd) { EXPECT_EQ(JpegReachesItsEnd(GetParam().make()), GetParam().whole); }

INSTANTIATE_TEST_SUITE_P(Table, JpegStructureTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Bytes>& info) { return std::string(info.param.name); });

}  // namespace

// Reading the shape record (Formbilder) and the image memory (Bildkennung)
// back from what stands in the data folder: the words and lines as the
// files are written, and what a hand-edited or damaged file still gives.
#include "NativePaths.h"
#include "SimTest.h"
#include "storage/ImageMemory.h"
#include "storage/ShapeRecord.h"

#include <string>

namespace {

const std::string kData = std::string(native::kDataFolder) + "\\";
const std::string kA(64, 'a');
const std::string kB(64, 'b');
const std::string kC(64, 'c');

class DataFileReadTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.AddFolder(native::kDataFolder);
  }
};

struct RecordCase {
  std::string content;
  ShapeRecord expected;
};

TEST_F(DataFileReadTest, ShapeRecordTakesDigestAndNamePairs) {
  const RecordCase cases[] = {
      {kA + " background1024x768.jpg\n" + kB + " background1280x960.jpg\n",
       {{"background1024x768.jpg", kA}, {"background1280x960.jpg", kB}}},
      // Any white space parts the two; a last line without its end counts.
      {kA + "\tx.jpg\r\n\n  " + kB + "   y.jpg", {{"x.jpg", kA}, {"y.jpg", kB}}},
      // A digest of another length is skipped with its name; a word left over at the end is nothing.
      {kA.substr(1) + " x.jpg\n" + kB + " y.jpg\n" + kC, {{"y.jpg", kB}}},
      // The later line of a name wins.
      {kA + " x.jpg\n" + kB + " x.jpg\n", {{"x.jpg", kB}}},
      {"", {}},
      {" \n\t", {}},
  };
  for (const RecordCase& c : cases) {
    machine.AddFile(kData + "Formbilder", c.content);
    EXPECT_EQ(ReadShapeRecord(), c.expected) << c.content;
  }
}

struct MemoryCase {
  std::string content;
  std::string source, copy, restored;
};

TEST_F(DataFileReadTest, ImageMemoryTakesEachKeyedLine) {
  const MemoryCase cases[] = {
      {"quelle=" + kA + "\nkopie=" + kB + "\nerstes=" + kC + "\n", kA, kB, kC},
      // Any order; a last line without its end counts.
      {"erstes=" + kC + "\nquelle=" + kA, kA, "", kC},
      // A line end of \r\n leaves the \r on the digest: not a digest.
      {"quelle=" + kA + "\r\nkopie=" + kB + "\n", "", kB, ""},
      // Upper-case digits, a short digest, a space before the key: not remembered.
      {"quelle=" + std::string(64, 'A') + "\nkopie=" + kB.substr(1) + "\n erstes=" + kC + "\n", "", "", ""},
      {"", "", "", ""},
  };
  for (const MemoryCase& c : cases) {
    machine.AddFile(kData + "Bildkennung", c.content);
    const ImageMemory memory = ReadImageMemory();
    EXPECT_EQ(memory.source, c.source) << c.content;
    EXPECT_EQ(memory.copy, c.copy) << c.content;
    EXPECT_EQ(memory.restored, c.restored) << c.content;
  }
}

}  // namespace

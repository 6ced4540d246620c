// New files made with create-new, and the chosen file held while it is read,
// on the simulated machine.
#include "SimTest.h"

#include <fw/HeldFile.h>
#include <fw/NewFile.h>

#include <string>

namespace {

using NewFileTest = SimTest;

// Renamed by its path (the shell's rename into place), the file still goes
// through its handle under its new name.
TEST_F(NewFileTest, DiscardFollowsTheFileToItsNewName) {
  machine.AddFolder("C:\\Data");
  fw::CNewFile file;
  ASSERT_EQ(file.Create("C:\\Data\\copy.tmp", "bytes"), fw::NewFileResult::Written);
  std::string from("C:\\Data\\copy.tmp\0", 17), to("C:\\Data\\final.jpg\0", 18);
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_RENAME;
  op.pFrom = from.c_str();
  op.pTo = to.c_str();
  ASSERT_EQ(::SHFileOperationA(&op), 0);
  ASSERT_EQ(machine.Read("C:\\Data\\final.jpg"), "bytes");

  EXPECT_TRUE(file.Discard());
  EXPECT_TRUE(machine.ListBelow("C:\\Data").empty());
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(NewFileTest, ExistingNameIsNeitherOpenedNorChanged) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\taken.jpg", "theirs");
  fw::CNewFile file;
  EXPECT_EQ(file.Create("C:\\Data\\taken.jpg", "mine"), fw::NewFileResult::NameTaken);
  EXPECT_EQ(file.Create("C:\\Data\\TAKEN.JPG", "mine"), fw::NewFileResult::NameTaken);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Discard());
  EXPECT_EQ(machine.Read("C:\\Data\\taken.jpg"), "theirs");
  EXPECT_EQ(file.Create("C:\\Fehlt\\new.jpg", "mine"), fw::NewFileResult::Failed);
}

// Closing lets go of the file: it stays.
TEST_F(NewFileTest, ClosedFileStays) {
  machine.AddFolder("C:\\Data");
  {
    fw::CNewFile file;
    ASSERT_EQ(file.Create("C:\\Data\\kept.jpg", "bytes"), fw::NewFileResult::Written);
  }
  EXPECT_EQ(machine.Read("C:\\Data\\kept.jpg"), "bytes");
}

// What the held file reads is the file as it was opened: another file put
// under its name later is not it.
TEST_F(NewFileTest, HeldFileReadsWhatWasOpened) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\chosen.jpg", "0123456789");
  fw::CHeldFile held;
  ASSERT_TRUE(held.Open("C:\\Data\\chosen.jpg"));
  machine.AddFile("C:\\Data\\chosen.jpg", "swapped");
  std::string bytes;
  ASSERT_TRUE(held.Read(4, bytes));
  EXPECT_EQ(bytes, "0123");
  ASSERT_TRUE(held.Read(100, bytes));
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(machine.OpensOf("C:\\Data\\chosen.jpg"), 1);
  EXPECT_EQ(machine.ReadsOf("C:\\Data\\chosen.jpg"), 2);
  EXPECT_FALSE(held.Open("C:\\Data"));
  EXPECT_FALSE(held.Open("C:\\Data\\fehlt.jpg"));
}

}  // namespace

// Another program holds a file open. Sharing delete, a delete succeeds but
// stays pending: the name stays, cannot be made anew, and goes at the
// holder's close. Not sharing delete, neither delete nor rename works; not
// sharing reading, the file cannot be read. A rename takes the holder along.
TEST_F(NewFileTest, FileHeldByAnotherProgram) {
  machine.AddFolder("C:\\Data");
  machine.AddFile("C:\\Data\\held.jpg", "theirs");
  const int reader = machine.HoldOpen("C:\\Data\\held.jpg", true, true);
  EXPECT_TRUE(::DeleteFileA("C:\\Data\\held.jpg"));
  EXPECT_TRUE(machine.Exists("C:\\Data\\held.jpg"));
  fw::CNewFile file;
  EXPECT_EQ(file.Create("C:\\Data\\held.jpg", "mine"), fw::NewFileResult::NameTaken);
  fw::CHeldFile pending;
  EXPECT_FALSE(pending.Open("C:\\Data\\held.jpg"));
  EXPECT_EQ(pending.OpenError(), DWORD{ERROR_ACCESS_DENIED});
  machine.LetGo(reader);
  EXPECT_FALSE(machine.Exists("C:\\Data\\held.jpg"));

  machine.AddFile("C:\\Data\\locked.jpg", "theirs");
  const int locker = machine.HoldOpen("C:\\Data\\locked.jpg", false, false);
  EXPECT_FALSE(::DeleteFileA("C:\\Data\\locked.jpg"));
  EXPECT_FALSE(::MoveFileExA("C:\\Data\\locked.jpg", "C:\\Data\\moved.jpg", 0));
  fw::CHeldFile unreadable;
  EXPECT_FALSE(unreadable.Open("C:\\Data\\locked.jpg"));
  EXPECT_EQ(unreadable.OpenError(), DWORD{ERROR_SHARING_VIOLATION});
  machine.LetGo(locker);
  EXPECT_EQ(machine.Read("C:\\Data\\locked.jpg"), "theirs");

  // Renamed while held sharing delete, then deleted: gone at the close.
  const int follower = machine.HoldOpen("C:\\Data\\locked.jpg", false, true);
  EXPECT_TRUE(::MoveFileExA("C:\\Data\\locked.jpg", "C:\\Data\\moved.jpg", 0));
  EXPECT_TRUE(::DeleteFileA("C:\\Data\\moved.jpg"));
  EXPECT_TRUE(machine.Exists("C:\\Data\\moved.jpg"));
  machine.LetGo(follower);
  EXPECT_TRUE(machine.ListBelow("C:\\Data").empty());
}

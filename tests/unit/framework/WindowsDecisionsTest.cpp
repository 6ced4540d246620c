// What the Windows face decides without Windows: the type an event is filed
// under, what a bounded wait for its write tells, the writing thread that
// outlives its caller, and the version read from RtlGetVersion.
#include <fw/EventLog.h>
#include <fw/WindowsVersion.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

TEST(EventTypeTest, EachLevelHasItsOwnType) {
  // EVENTLOG_INFORMATION_TYPE, EVENTLOG_WARNING_TYPE, EVENTLOG_ERROR_TYPE:
  // what the forwarding query's Level=2 (error) and 3 (warning) select.
  EXPECT_EQ(fw::EventTypeOf(fw::EventLevel::Information), 0x0004);
  EXPECT_EQ(fw::EventTypeOf(fw::EventLevel::Warning), 0x0002);
  EXPECT_EQ(fw::EventTypeOf(fw::EventLevel::Error), 0x0001);
}

struct WaitCase {
  DWORD waited;
  DWORD writeAnswer;
  DWORD told;
};

TEST(EventWriteAnswerTest, OnlyAWriteThatEndedInTimeCounts) {
  const WaitCase cases[] = {
      {0, 0, 0},             // written
      {0, 1502, 1502},       // the log is full: its own answer
      {258, 0, 258},         // hung: not written, whatever it may do later
      {258, 1502, 258},
      {0xFFFFFFFF, 0, 258},  // the wait itself failed: nothing known
  };
  for (const WaitCase& c : cases) {
    EXPECT_EQ(fw::EventWriteAnswer(c.waited, c.writeAnswer), c.told) << c.waited << " " << c.writeAnswer;
  }
}

// The caller gives up after its bound; the thread writes on into what it
// still holds, and the last one to let go frees it.
TEST(HandedOverWriteTest, ThreadOutlivesItsCaller) {
  std::mutex mutex;
  std::condition_variable changed;
  bool logAnswers = false;
  bool written = false;

  auto write = std::make_shared<fw::HandedOverWrite>();
  write->write = [&] {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return logAnswers; });
    written = true;
    return DWORD{1502};
  };
  const std::weak_ptr<fw::HandedOverWrite> watch = write;
  std::thread thread(fw::RunHandedOverWrite, new std::shared_ptr<fw::HandedOverWrite>(write));
  // The bound has passed: the caller tells a time-out and lets go.
  EXPECT_EQ(fw::EventWriteAnswer(258, 0), 258u);
  write.reset();
  EXPECT_FALSE(watch.expired());
  {
    std::lock_guard<std::mutex> lock(mutex);
    logAnswers = true;
  }
  changed.notify_all();
  thread.join();
  EXPECT_TRUE(written);
  EXPECT_TRUE(watch.expired());
}

TEST(HandedOverWriteTest, AnswerIsKeptForACallerStillWaiting) {
  auto write = std::make_shared<fw::HandedOverWrite>();
  write->write = [] { return DWORD{1717}; };
  std::thread thread(fw::RunHandedOverWrite, new std::shared_ptr<fw::HandedOverWrite>(write));
  thread.join();
  EXPECT_EQ(fw::EventWriteAnswer(0, write->answer), 1717u);
  EXPECT_EQ(write.use_count(), 1);
}

// Fakes of ntdll's RtlGetVersion.
DWORD g_sizeAsked = 0;

LONG WINAPI Windows10(RTL_OSVERSIONINFOW* info) {
  g_sizeAsked = info->dwOSVersionInfoSize;
  // ntdll refuses a structure of a size it does not know.
  if (info->dwOSVersionInfoSize != sizeof(RTL_OSVERSIONINFOW)) return static_cast<LONG>(0xC000000D);
  info->dwMajorVersion = 10;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 18362;
  return 0;
}

LONG WINAPI FailsButFills(RTL_OSVERSIONINFOW* info) {
  info->dwMajorVersion = 6;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 7601;
  return static_cast<LONG>(0xC0000001);
}

TEST(KernelVersionTest, WhatRtlGetVersionReportsOrNothing) {
  const fw::WindowsVersion ten = fw::KernelVersion(&Windows10);
  EXPECT_EQ(g_sizeAsked, sizeof(RTL_OSVERSIONINFOW));
  EXPECT_EQ(ten.major, 10u);
  EXPECT_EQ(ten.minor, 0u);
  EXPECT_EQ(ten.build, 18362u);

  for (const fw::WindowsVersion unknown : {fw::KernelVersion(&FailsButFills), fw::KernelVersion(nullptr)}) {
    EXPECT_EQ(unknown.major, 0u);
    EXPECT_EQ(unknown.minor, 0u);
    EXPECT_EQ(unknown.build, 0u);
  }
}

}  // namespace

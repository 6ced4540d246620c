// Each program sets a safe DLL search order before it does anything else:
// the system folder only where Windows 7 offers it (update KB2533623),
// otherwise no current folder and the system DLLs that Windows would later
// look for by name loaded now by full path. Built into the tests of Pelmora
// and of both switch programs.
#include "NativePaths.h"
#include "SimTest.h"
#ifndef TESMAR_VALUE
#include "PelmoraRun.h"
#endif

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using sim::Platform;

// Non-KnownDLLs that Windows 7 loads by name on the programs' ways: the
// theme and window manager, accessibility, version and compatibility DLLs,
// the shell's property system and the user profile, the security-descriptor
// and cryptography helpers, the imaging component.
const std::set<std::string> kMustPreload = {
    "uxtheme.dll", "dwmapi.dll",  "oleacc.dll",   "version.dll", "apphelp.dll",   "propsys.dll",
    "userenv.dll", "setupapi.dll", "clbcatq.dll", "ntmarta.dll", "cryptbase.dll", "windowscodecs.dll",
};
const std::string kSystemFolder = "C:\\Windows\\system32\\";

struct StartCase {
  const char* name;
  Platform kind;
  bool commandLine;  // Pelmora /status /quiet rather than its dialogs
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

#ifdef TESMAR_VALUE
const StartCase kStarts[] = {{"Windows64", Platform::Windows64Native, false}};
void RunWholeStart(sim::Machine&, const StartCase&) { sim::RunProgram(); }
#else
const StartCase kStarts[] = {
    {"DialogsWindows32", Platform::Windows32, false},
    {"DialogsWindows64", Platform::Windows64Wow64, false},
    {"CommandLineWindows32", Platform::Windows32, true},
    {"CommandLineWindows64", Platform::Windows64Wow64, true},
};
void RunWholeStart(sim::Machine& machine, const StartCase& c) {
  machine.AddFolder(native::kDataFolder);
  if (c.commandLine) {
    machine.SetCommandLine({"/status", "/quiet"});
  } else {
    ScriptAcknowledgedStart(machine, [](sim::DialogUser&) {});
  }
  sim::RunProgram();
}
#endif

class DllSearchOrderTest : public SimTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(GetParam().kind);
  }

  // The events up to the registration of the control classes, which every
  // start has; the first dialog, file or registry call follows it.
  std::vector<std::string> EventsBeforeControls() const {
    const std::vector<std::string>& events = machine.Events();
    const auto controls = std::find(events.begin(), events.end(), "register control classes");
    EXPECT_NE(controls, events.end());
    return std::vector<std::string>(events.begin(), controls);
  }

  static bool IsDllSearchCall(const std::string& event) {
    for (const char* call : {"SetDefaultDllDirectories", "SetDllDirectoryA", "GetSystemDirectoryA", "LoadLibraryExA"}) {
      if (event.rfind(call, 0) == 0) return true;
    }
    return false;
  }
};

TEST_P(DllSearchOrderTest, WithTheUpdateOnlyTheSystemFolderIsSearched) {
  RunWholeStart(machine, GetParam());

  EXPECT_EQ(EventsBeforeControls(), std::vector<std::string>{"SetDefaultDllDirectories 0x800"});
  // Nothing loaded ahead, and the search order set once.
  const std::vector<std::string>& events = machine.Events();
  EXPECT_EQ(std::count_if(events.begin(), events.end(), IsDllSearchCall), 1);
}

TEST_P(DllSearchOrderTest, WithoutTheUpdateTheSystemDllsAreLoadedByFullPathFirst) {
  machine.RemoveSetDefaultDllDirectories();
  RunWholeStart(machine, GetParam());

  const std::vector<std::string> first = EventsBeforeControls();
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], "SetDllDirectoryA \"\"");
  EXPECT_EQ(first[1], "GetSystemDirectoryA");
  std::set<std::string> loaded;
  for (size_t i = 2; i < first.size(); ++i) {
    // "LoadLibraryExA C:\Windows\system32\<name> 0x8"
    const std::string& event = first[i];
    const std::string prefix = "LoadLibraryExA " + kSystemFolder;
    const std::string suffix = " 0x8";
    ASSERT_TRUE(event.rfind(prefix, 0) == 0 && event.size() > prefix.size() + suffix.size() &&
                event.compare(event.size() - suffix.size(), suffix.size(), suffix) == 0)
        << event;
    const std::string name = event.substr(prefix.size(), event.size() - prefix.size() - suffix.size());
    EXPECT_EQ(name.find('\\'), std::string::npos) << event;
    EXPECT_TRUE(loaded.insert(name).second) << "loaded twice: " << name;
  }
  for (const std::string& name : kMustPreload) EXPECT_EQ(loaded.count(name), 1u) << name << " not loaded ahead";
  const std::vector<std::string>& events = machine.Events();
  EXPECT_EQ(static_cast<size_t>(std::count_if(events.begin(), events.end(), IsDllSearchCall)), first.size());
}

INSTANTIATE_TEST_SUITE_P(Starts, DllSearchOrderTest, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace

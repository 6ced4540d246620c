// How long "Bild auswählen..." takes for one confirmed install of an image
// (install.sh hands it a real 244 KB JPEG, and a real one as the active
// image) on the simulated Windows, the first change (an active image, no first-image copy yet), on both kinds of
// Windows. The simulated sleeps (the 3.2 s sweep, the polls) cost no real
// time, so the wall time of the handler is its time beyond the sweep.
//
// usage: install_bench <chosen.jpg> <active.jpg> [runs]
//   prints the median and the slowest run in ms
// Exit code: 0 goal met, 1 goal missed, 2 the install did not go through
// (or a wrong command line, or an image cannot be read).
#include "CommandTexts.h"
#include "NativePaths.h"
#include "PelmoraRun.h"

#include <sim/Machine.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kPlaceholder = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg";
constexpr const char* kTesmar1 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe";
constexpr const char* kTesmar0 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar0.exe";
constexpr const char* kSwitchKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
constexpr const char* kPictures = "C:\\Users\\Anna\\Pictures";
constexpr const char* kChosen = "C:\\Users\\Anna\\Pictures\\Urlaub.jpg";
constexpr double kGoalMs = 50.0;

// The installed program, the logon folders with an active image, and the
// user's picture.
void LayOut(sim::Machine& machine, sim::Platform kind, const std::string& image, const std::string& active) {
  machine.Reset(kind);
  machine.AddFolder(native::kDataFolder);
  machine.AddFile(kPlaceholder, std::string(20000, 'p'));
  machine.AddFile(kTesmar1, "MZ");
  machine.AddFile(kTesmar0, "MZ");
  for (DWORD value : {0u, 1u}) {
    machine.OnProgram(value ? kTesmar1 : kTesmar0, [&machine, value] {
      machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", value);
      return DWORD{0};
    });
  }
  machine.AddFolder(native::kInfo);
  machine.AddFolder(native::kBackgrounds);
  machine.AddFile(native::kActiveImage, active);
  machine.AddFolder(kPictures);
  machine.AddFile(kChosen, image);
}

// One start of the program with one confirmed install, answered No at the
// restart prompt; returns the handler's wall time in ms.
double TimeOneInstall(sim::Machine& machine, sim::Platform kind, const std::string& image, const std::string& active) {
  LayOut(machine, kind, image, active);
  machine.AnswerFileDialog(std::string(kChosen));
  // The unit tests check the boxes; here they only need their answers.
  machine.ExpectMessageBox(kConfirmText, kConfirmCaption, MB_YESNO | MB_ICONQUESTION, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, MB_YESNO | MB_ICONQUESTION, IDNO);
  double ms = -1;
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [&ms](sim::DialogUser& main) {
    const auto start = std::chrono::steady_clock::now();
    main.Click(IDC_CHOOSE_IMAGE);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    main.Click(IDOK);
  });
  sim::RunProgram();
  return ms;
}

bool ReadWhole(const char* path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file && !bytes.empty()) return true;
  std::fprintf(stderr, "cannot read %s\n", path);
  return false;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
  if (argc < 3 || argc > 4 || runs < 1) {
    std::fprintf(stderr, "usage: install_bench <chosen.jpg> <active.jpg> [runs]\n");
    return 2;
  }
  std::string image, active;
  if (!ReadWhole(argv[1], image) || !ReadWhole(argv[2], active)) return 2;
  sim::Machine& machine = sim::Machine::Get();
  machine.LoadResources(RESOURCE_SCRIPT);
  bool allWithinGoal = true;
  for (sim::Platform kind : {sim::Platform::Windows32, sim::Platform::Windows64Wow64}) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      times.push_back(TimeOneInstall(machine, kind, image, active));
      // A run that went astray measures something else.
      const std::vector<std::string> failures = machine.Failures();
      if (!failures.empty() || machine.Read(native::kActiveImage) != image) {
        for (const std::string& failure : failures) std::fprintf(stderr, "%s\n", failure.c_str());
        std::fprintf(stderr, "the install did not go through\n");
        return 2;
      }
    }
    const double median = Median(times);
    allWithinGoal = allWithinGoal && median < kGoalMs;
    std::printf("simulated %s: handler %.2f ms median, %.2f ms slowest of %d runs (goal < %.0f ms: %s)\n",
                kind == sim::Platform::Windows32 ? "32-bit Windows" : "64-bit Windows", median,
                *std::max_element(times.begin(), times.end()), runs, kGoalMs, median < kGoalMs ? "met" : "MISSED");
  }
  return allWithinGoal ? 0 : 1;
}

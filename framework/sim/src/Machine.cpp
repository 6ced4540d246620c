/*
 * Holds the whole simulated machine in one process-wide state and gives it two faces: helpers that
 * the simulated system calls use, and the Machine methods that set the scene and read back what
 * happened. A run starts with Reset, continues with files, faults and scripted answers, then
 * RunProgram, and ends with the recorded calls and Failures. Files live in a map keyed by
 * upper-case path, which makes lookups ignore case. Time is virtual: sleeps and bounded waits move
 * a counter, and delayed effects ripen with existence tests instead of with time.
 */
#include "State.h"

#include <new>

#include <fw/App.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace sim {
namespace detail {

// Built on first use. Reset assigns into this same object, so a reference to the state stays
// valid, but pointers to its nodes, icons or handles do not.
State& Sim() {
  static State state;
  return state;
}

void NoteUse(const std::string& programPath) { Sim().pathsUsed.push_back(programPath); }

void NoteEvent(const std::string& event) { Sim().events.push_back(event); }

// Runs the first pending work of this worker and no more. The entry is taken out before it runs,
// because the work may queue or run other work and would otherwise upset the iteration.
void RunPendingWork(const void* worker, bool bOwnClock) {
  auto& pending = Sim().pendingWork;
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->worker != worker) continue;
    std::function<void()> work = std::move(it->work);
    pending.erase(it);
    const std::uint64_t now = Sim().now;
    const size_t sleeps = Sim().sleeps.size();
    work();
    NoteEvent("worker done");
    // With its own clock, the worker's time runs beside the caller's: work that starts at 2000 and
    // sleeps 500 leaves the clock at 2000 and its sleep off the list.
    if (bOwnClock) {
      Sim().now = now;
      Sim().sleeps.resize(sleeps);
    }
    return;
  }
}

bool WorkWaitsForSleeps(const void* worker) {
  for (const auto& pending : Sim().pendingWork) {
    if (pending.worker == worker && pending.sleepsLeft > 0) return true;
  }
  return false;
}

void CountSleepForPendingWork() {
  // Due workers are gathered first, since running one erases from the list being walked. With
  // sleepsLeft at 3, the work runs during the third sleep; entries at zero or below are not
  // counted down.
  std::vector<const void*> due;
  for (auto& pending : Sim().pendingWork) {
    if (pending.sleepsLeft > 0 && --pending.sleepsLeft == 0) due.push_back(pending.worker);
  }
  for (const void* worker : due) RunPendingWork(worker, true);
}

// Child windows go by their id, top-level ones by their caption.
std::string WindowName(HWND hWnd) { return hWnd->parent ? std::to_string(hWnd->id) : hWnd->text; }

std::string Upper(const std::string& text) {
  std::string upper = text;
  // toupper is undefined for negative values, hence the unsigned char parameter.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  return upper;
}

// "C:\\Users" gives "C:" and "C:" gives an empty string, so a drive is stored as a node without a
// trailing backslash.
std::string ParentOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Node* Find(const std::string& nativePath) {
  auto found = Sim().files.find(Upper(nativePath));
  return found == Sim().files.end() ? nullptr : &found->second;
}

// Follows a link one step only; a link whose target is gone gives null.
Node* ContentNode(Node* node) {
  if (node == nullptr || node->linkTarget.empty()) return node;
  return Find(node->linkTarget);
}

// Counts the target itself plus the hard links that name it, whichever of the names was asked
// about: a file with two hard links gives 3. Symbolic links do not count.
int NameCount(const Node& node) {
  const Node* target = node.linkTarget.empty() ? &node : Find(node.linkTarget);
  if (target == nullptr) return 1;
  int count = 1;
  for (const auto& entry : Sim().files) {
    if (!entry.second.symbolicLink && Upper(entry.second.linkTarget) == Upper(target->path)) ++count;
  }
  return count;
}

// The first matching fault wins, in the order they were set. A memory fault leaves as an
// exception, so callers must not hold half-made changes when they ask.
const Fault* FaultFor(Op op, const std::string& nativePath) {
  const std::string upper = Upper(nativePath);
  for (const Fault& fault : Sim().faults) {
    if (fault.op != op || fault.upperPath != upper) continue;
    if (fault.outOfMemory) throw std::bad_alloc();
    return &fault;
  }
  return nullptr;
}

// A negative delay refuses the operation, a positive one queues the effect, and zero or no fault
// applies it at once.
bool ApplyEffect(Op op, const std::string& nativePath, std::function<void()> effect) {
  const Fault* fault = FaultFor(op, nativePath);
  if (fault && fault->delayPolls < 0) return false;
  if (fault && fault->delayPolls > 0) {
    // The caller is told of success although nothing has changed yet. The effect runs from a later
    // TickPoll, so it must own copies of what it uses.
    Sim().pending.push_back(PendingEffect{fault->delayPolls, std::move(effect)});
  } else {
    effect();
  }
  return true;
}

namespace {

// Read, execute or everything, for anyone but SYSTEM and the administrators:
// what it takes to open the file and ask for an oplock on it.
bool OthersMayRead(const Node& node) {
  if (!node.access) return true;
  constexpr DWORD kReading = FILE_READ_DATA | FILE_EXECUTE | GENERIC_READ | GENERIC_EXECUTE | GENERIC_ALL;
  for (const fw::AccessEntry& entry : *node.access) {
    const bool allows = entry.type == ACCESS_ALLOWED_ACE_TYPE || entry.type == ACCESS_ALLOWED_CALLBACK_ACE_TYPE;
    // An inherit-only entry applies to children, not to the object that carries it, so it grants
    // nothing here.
    if (allows && !(entry.flags & INHERIT_ONLY_ACE) && (entry.mask & kReading) != 0 && entry.sid != fw::kSystemSid &&
        entry.sid != fw::kAdministratorsSid) {
      return true;
    }
  }
  return false;
}

}  // namespace

// True means that the calling file function must fail, with lastError already set; false means it
// may go on, perhaps after time has passed.
bool HeldUpByOplock(const std::string& nativePath) {
  const auto held = Sim().oplocks.find(Upper(nativePath));
  if (held == Sim().oplocks.end()) return false;
  // Only a file that someone else may open can carry another's oplock.
  const Node* node = ContentNode(Find(nativePath));
  if (node == nullptr || node->folder || !OthersMayRead(*node)) return false;
  NoteEvent("oplock wait " + nativePath);
  // On a real machine this call could hang for good. Here it is noted as a failure and aborted, so
  // the run can finish and report it.
  if (!Sim().inBoundedCall) {
    Sim().failures.push_back("a file call on " + nativePath + " waits for an oplock break without a bound");
    Sim().lastError = ERROR_OPERATION_ABORTED;
    return true;
  }
  // The full bound passes whether the holder lets go or not; the flag stored with the oplock
  // decides which of the two happens.
  Sim().now += Sim().callBoundMs;
  if (held->second) {
    // Acknowledged: the holder has let go, and later calls go through.
    Sim().oplocks.erase(held);
    return false;
  }
  Sim().callTimedOut = true;
  Sim().lastError = ERROR_OPERATION_ABORTED;
  return true;
}

void TickPoll() {
  ++Sim().existenceTests;
  // An effect delayed by N tests is seen by the (N+1)th.
  std::vector<std::function<void()>> due;
  auto& pending = Sim().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    // With a delay of 2, the first two tests count down to 0 and the third applies the effect,
    // before that test looks at the files.
    if (it->pollsLeft <= 0) {
      due.push_back(std::move(it->apply));
      it = pending.erase(it);
    } else {
      --it->pollsLeft;
      ++it;
    }
  }
  // Applied after the walk, in the order queued, so an effect that queues another cannot
  // invalidate the iterator.
  for (auto& apply : due) apply();
}

// One icon per resource id: asking twice gives the same handle, so handles can be compared. Each
// icon is allocated on its own, which keeps its address when the list grows.
HICON IconFor(int resourceId) {
  for (auto& icon : Sim().icons) {
    if (icon->resourceId == resourceId) return icon.get();
  }
  Sim().icons.push_back(std::make_unique<HICON__>(HICON__{resourceId}));
  return Sim().icons.back().get();
}

namespace {

// True for names that already fit 8.3, such as "shutdown.exe" with 8 and 3 characters; a second
// dot or a space rules a name out.
bool IsShortName(const std::string& name) {
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && extension.size() <= 3 && extension.find('.') == std::string::npos &&
         name.find(' ') == std::string::npos;
}

// Windows' 8.3 alias of a long name: the first six usable characters, "~N"
// unique in the folder, and the first three of the extension.
std::string ShortNameFor(const std::string& path) {
  const std::string name = NameOf(path);
  if (IsShortName(name)) return "";
  const size_t dot = name.find_last_of('.');
  std::string base;
  for (char c : Upper(name.substr(0, dot))) {
    if (c != ' ' && c != '.' && base.size() < 6) base += c;
  }
  const std::string extension = dot == std::string::npos ? "" : "." + Upper(name.substr(dot + 1, 3));
  const std::string parent = Upper(ParentOf(path));
  // "ProgramData" becomes "PROGRA~1"; "Program Files" added later to the same folder finds that
  // taken and becomes "PROGRA~2". Aliases therefore depend on the order of creation.
  for (int n = 1;; ++n) {
    const std::string candidate = base + "~" + std::to_string(n) + extension;
    bool taken = false;
    for (const auto& entry : Sim().files) {
      taken = taken || (Upper(ParentOf(entry.second.path)) == parent && entry.second.shortName == candidate);
    }
    if (!taken) return candidate;
  }
}

void AddNode(const std::string& path, bool folder, const std::string& content) {
  // A node written again keeps its alias. Worked out anew, it would find its own alias taken and
  // move on to the next number.
  const std::string shortName = Sim().files.count(Upper(path)) ? Sim().files[Upper(path)].shortName : ShortNameFor(path);
  Node& node = Sim().files[Upper(path)];
  node.shortName = shortName;
  node.path = path;
  node.folder = folder;
  node.content = content;
  // Each write takes a new order, which moves the node to the end of ListBelow and changes the
  // file index reported for it unless one was set. Fields not assigned here keep their values when
  // the node already existed.
  node.order = Sim().nextOrder++;
  node.written = Sim().now;
}

}  // namespace

// Does not check that the parent exists or what was there before; the simulated system calls do
// that first.
void CreateNode(const std::string& nativePath, bool folder, const std::string& content) {
  AddNode(nativePath, folder, content);
}

}  // namespace detail

using namespace detail;

Machine& Machine::Get() {
  static Machine machine;
  return machine;
}

void Machine::Reset(Platform platform, int screenWidth, int screenHeight) {
  State& s = Sim();
  // The resources are the one thing that outlives a reset, so they need loading only once;
  // settings, files, faults and records all return to their defaults.
  ResourceScript resources = std::move(s.resources);
  s = State();
  s.resources = std::move(resources);
  s.platform = platform;
  s.screenWidth = screenWidth;
  s.screenHeight = screenHeight;
  // Parents come before children, because nothing creates missing folders on the way.
  for (const char* folder : {"C:", "C:\\Windows", "C:\\Windows\\System32", "C:\\Windows\\System32\\oobe", "C:\\ProgramData",
                             "C:\\Users", "C:\\Users\\Nutzer", "C:\\Users\\Nutzer\\AppData",
                             "C:\\Users\\Nutzer\\AppData\\Local", kTempFolder}) {
    AddFolder(folder);
  }
  AddFile("C:\\Windows\\System32\\shutdown.exe", "MZ");
  // The 64-bit platforms get a second system folder with its own shutdown.exe, since Resolve sends
  // a WOW64 program's System32 paths there.
  if (platform != Platform::Windows32) {
    AddFolder("C:\\Windows\\SysWOW64");
    AddFile("C:\\Windows\\SysWOW64\\shutdown.exe", "MZ");
  }
}

void Machine::SetCommandLine(std::vector<std::string> arguments) {
  Sim().commandLine = std::move(arguments);
  // Setting the arguments resets this flag, so SetCommandLineFitsCodePage has to be called
  // afterwards.
  Sim().commandLineFitsCodePage = true;
}

void Machine::SetCommandLineFitsCodePage(bool fits) { Sim().commandLineFitsCodePage = fits; }

void Machine::SetAdministrator(bool administrator) { Sim().administrator = administrator; }

UINT Machine::ErrorMode() const { return Sim().errorMode; }

Platform Machine::GetPlatform() const { return Sim().platform; }

void Machine::LoadResources(const std::string& rcPath) { Sim().resources = ParseResourceScript(rcPath); }

void Machine::AddFolder(const std::string& path) { CreateNode(path, true, ""); }

void Machine::AddFile(const std::string& path, const std::string& content) { CreateNode(path, false, content); }

void Machine::SetFileWriteTime(const std::string& path, std::uint64_t ms) {
  // A path that does not exist is passed over silently. Writing the file again sets the time back
  // to the clock's, so call this last.
  if (Node* node = Find(path)) node->written = ms;
}

void Machine::SetVisibleDesktop(bool visible) { Sim().visibleDesktop = visible; }

void Machine::SetScreenSize(int width, int height) {
  Sim().screenWidth = width;
  Sim().screenHeight = height;
}

void Machine::SetWindowsVersion(DWORD major, DWORD minor, DWORD build) {
  Sim().windowsMajor = major;
  Sim().windowsMinor = minor;
  Sim().windowsBuild = build;
}

void Machine::SetCurrentDirectory(const std::string& path) { Sim().currentDirectory = path; }

void Machine::SetUtcOffset(int minutes) { Sim().utcOffsetMinutes = minutes; }

void Machine::SetAccount(const std::string& account) { Sim().account = account; }

void Machine::SetStandardOutputGiven(bool given) { Sim().standardOutputGiven = given; }

const std::string& Machine::StandardOutput() const { return Sim().standardOutput; }

const std::vector<ReportedEvent>& Machine::ReportedEvents() const { return Sim().reportedEvents; }

void Machine::FailEventWrite(DWORD error) { Sim().eventWriteError = error; }

void Machine::SetFileIndex(const std::string& path, std::uint64_t index) {
  // Giving two paths the same index makes them look like one file to GetFileInformationByHandle.
  if (Node* node = Find(path)) node->fileIndex = index;
}

// Looks up the path as stored, without redirection, alias lookup or a counted existence test, so
// checking does not alter the run.
bool Machine::Exists(const std::string& path) const { return Find(path) != nullptr; }

bool Machine::IsFolder(const std::string& path) const {
  const Node* node = Find(path);
  return node && node->folder;
}

std::string Machine::Read(const std::string& path) const {
  const Node* node = Find(path);
  return node ? node->content : std::string();
}

void Machine::Remove(const std::string& path) {
  const std::string upper = Upper(path);
  auto& files = Sim().files;
  for (auto it = files.begin(); it != files.end();) {
    // The added backslash keeps "C:\\Temp2" in place when "C:\\Temp" is removed with all it
    // contains.
    if (it->first == upper || it->first.rfind(upper + "\\", 0) == 0) {
      it = files.erase(it);
    } else {
      ++it;
    }
  }
}

std::vector<std::string> Machine::ListBelow(const std::string& folder) const {
  const std::string prefix = Upper(folder) + "\\";
  std::vector<const Node*> nodes;
  for (const auto& [upper, node] : Sim().files) {
    if (upper.rfind(prefix, 0) == 0) nodes.push_back(&node);
  }
  // Sorted by last write rather than by name; the folder itself is not listed.
  std::sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) { return a->order < b->order; });
  std::vector<std::string> paths;
  for (const Node* node : nodes) paths.push_back(node->path);
  return paths;
}

// The delay of -1 is what ApplyEffect reads as a refusal. The fault stays in force until
// ClearFaults or Reset.
void Machine::Fail(Op op, const std::string& path) { Sim().faults.push_back(Fault{op, Upper(path), -1}); }

void Machine::RunOutOfMemory(Op op, const std::string& path) {
  Sim().faults.push_back(Fault{op, Upper(path), -1, true});
}

// The delay works for operations that go through ApplyEffect; callers that ask FaultFor directly
// take it as a plain refusal.
void Machine::Delay(Op op, const std::string& path, int polls) {
  Sim().faults.push_back(Fault{op, Upper(path), polls});
}

void Machine::ClearFaults() { Sim().faults.clear(); }

void Machine::OnProgram(const std::string& path, ProgramBehaviour behaviour) {
  Sim().programBehaviours[Upper(path)] = std::move(behaviour);
}

void Machine::SetProgressDrawTime(DWORD ms) { Sim().progressDrawMs = ms; }

void Machine::RemoveIsWow64Process() { Sim().hasIsWow64Process = false; }

void Machine::OnDialog(const std::string& caption, std::function<void(DialogUser&)> user) {
  Sim().dialogScripts.push_back(DialogScript{caption, std::move(user)});
}

void Machine::ExpectMessageBox(const std::string& text, const std::string& caption, UINT type, int answer,
                               std::function<void()> whileShown) {
  Sim().messageBoxScripts.push_back(MessageBoxScript{text, caption, type, answer, std::move(whileShown)});
}

void Machine::AnswerFileDialog(std::optional<std::string> path) {
  // Widened here so that both ways of answering fill the same queue, in order.
  Sim().fileDialogScripts.push_back(path ? std::optional<std::wstring>(Wide1252(*path)) : std::nullopt);
}

void Machine::AnswerFileDialogWide(const std::wstring& path) { Sim().fileDialogScripts.push_back(path); }

const std::vector<MessageBoxCall>& Machine::MessageBoxes() const { return Sim().messageBoxes; }
const std::vector<ProgramStart>& Machine::ProgramStarts() const { return Sim().programStarts; }
const std::vector<FileOperation>& Machine::FileOperations() const { return Sim().fileOperations; }
const std::vector<RegistryCall>& Machine::RegistryCalls() const { return Sim().registryCalls; }
const std::vector<FileDialogCall>& Machine::FileDialogs() const { return Sim().fileDialogs; }
const std::vector<std::string>& Machine::CreatedFolders() const { return Sim().createdFolders; }
const std::vector<std::string>& Machine::PathsUsed() const { return Sim().pathsUsed; }
const std::vector<std::string>& Machine::Events() const { return Sim().events; }
const std::vector<DWORD>& Machine::Sleeps() const { return Sim().sleeps; }
std::uint64_t Machine::Now() const { return Sim().now; }
int Machine::ExistenceTests() const { return Sim().existenceTests; }
int Machine::OpensOf(const std::string& path) const {
  // Uses find, because indexing would add an entry for a path that was never opened.
  auto found = Sim().opens.find(Upper(path));
  return found == Sim().opens.end() ? 0 : found->second;
}
int Machine::ReadsOf(const std::string& path) const {
  auto found = Sim().reads.find(Upper(path));
  return found == Sim().reads.end() ? 0 : found->second;
}
// Leaves out requests refused before the encoder was reached; ImageEncodes lists those as well, so
// the two can differ.
int Machine::Encodes() const { return Sim().encodes; }
const std::vector<ImageEncode>& Machine::ImageEncodes() const { return Sim().imageEncodes; }
int Machine::Decodes() const { return Sim().decodes; }
int Machine::UprightDecodes() const { return Sim().uprightDecodes; }
const std::vector<double>& Machine::DecodeDetails() const { return Sim().decodeDetails; }
void Machine::DecoderTakesCutJpegs(bool takes) { Sim().decoderTakesCutJpegs = takes; }
void Machine::FailEncoderFrom(int call) { Sim().failEncoderFrom = call; }
void Machine::RunWorkAfterSleeps(int sleeps) { Sim().workAfterSleeps = sleeps < 0 ? -1 : sleeps; }
void Machine::SetJpegEncoderBytes(size_t bytes) { Sim().jpegEncoderBytes = bytes; }
int Machine::BrushesCreated() const { return Sim().brushesCreated; }
const std::vector<DrawIconCall>& Machine::DrawnIcons() const { return Sim().drawnIcons; }

int Machine::ResourceIdOf(HICON iconOrCursor) const { return iconOrCursor ? iconOrCursor->resourceId : -1; }
// A real COLORREF has a zero top byte, so this value cannot be mistaken for a brush's colour.
COLORREF Machine::ColorOf(HBRUSH brush) const { return brush ? brush->color : 0xFFFFFFFF; }
HCURSOR Machine::CurrentCursor() const { return Sim().cursor; }
HICON Machine::DialogIcon(HWND dialog, bool big) const { return big ? dialog->bigIcon : dialog->smallIcon; }
std::vector<int> Machine::ProgressPositions(HWND progress) const { return progress->positions; }

std::vector<std::string> Machine::Failures() const {
  // Works on a copy, so asking repeatedly does not add the same complaints twice. Dialog scripts
  // carry a used mark, while a message box or file dialog script counts as unmet simply by still
  // being in its list.
  std::vector<std::string> failures = Sim().failures;
  for (const DialogScript& script : Sim().dialogScripts) {
    if (!script.used) failures.push_back("dialog \"" + script.caption + "\" was expected but never shown");
  }
  for (const MessageBoxScript& script : Sim().messageBoxScripts) {
    failures.push_back("message box \"" + script.caption + "\" was expected but never shown: " + script.text);
  }
  if (!Sim().fileDialogScripts.empty()) failures.push_back("a file dialog was expected but never shown");
  return failures;
}

void Machine::AddFailure(const std::string& failure) { Sim().failures.push_back(failure); }

// Reset and the scripted answers must come before this call, since a later Reset would wipe them
// along with the records.
int RunProgram() {
  detail::BeginRun();
  return AfxWinMain();
}

}  // namespace sim

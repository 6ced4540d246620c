// The simulated machine's state, shared by the files that implement its calls.
#pragma once

#include <sim/Machine.h>
#include <sim/ResourceScript.h>

#include <fw/AccessList.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct HWND__ {
  bool alive = true;
  bool isDialog = false;
  int id = 0;
  std::string className;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  bool visible = false;
  bool enabled = true;
  bool iconic = false;
  // Dialog units at the template font are about 1.75 x 1.6 pixels.
  int clientWidth = 483;
  int clientHeight = 454;
  int check = BST_UNCHECKED;
  int imageId = 0;  // the bitmap of an SS_BITMAP static
  int rangeMin = 0;
  int rangeMax = 100;
  int position = 0;
  std::vector<int> positions;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  HWND__* parent = nullptr;
  HWND__* owner = nullptr;
  std::vector<HWND__*> children;
  DLGPROC proc = nullptr;
  LONG_PTR user = 0;
  LONG_PTR msgResult = 0;
  CDialog* object = nullptr;  // the framework object behind a dialog
};

struct HICON__ {
  int resourceId;  // 0: the system's arrow cursor
};

struct HBRUSH__ {
  COLORREF color;
};

struct HDC__ {
  std::optional<COLORREF> background;
  std::optional<COLORREF> text;
  std::optional<int> backgroundMode;
};

struct HKEY__ {
  sim::RegistryView view;
  std::string root;
  std::string path;
  bool open = true;
  bool readOnly = false;  // opened only to read: its calls leave no trace
};

namespace sim::detail {

// SYSTEM and the administrators may do everything, users read and run.
fw::AccessList DefaultAccess();

struct Node {
  std::string path;  // as first created, native
  bool folder = false;
  std::string content;
  std::uint64_t order = 0;
  std::string shortName;  // upper-case 8.3 alias; empty when the name is one already
  // Security as a test lays it out (Machine::SetFileSecurity, SetFileAccess, MakeLink);
  // by default what a file made in the installed data folder gets.
  std::string owner = fw::kAdministratorsSid;
  fw::AccessList access = DefaultAccess();
  std::string linkTarget;  // a link's target (native path); empty: no link
  bool symbolicLink = false;  // shows as a reparse point; false with a target: a further hard link
  std::uint64_t heldBy = 0;  // the fw::CNewFile that made it and holds it; 0: none
  std::optional<std::uint64_t> fileIndex;  // set by a test; otherwise its creation order
  std::uint64_t written = 0;  // the clock (Now()) when it was last made or written
  // Deleted while another program holds it open sharing delete: the name
  // stays until the last holder lets go.
  bool deletePending = false;
};

// Another program's open handle on a file (Machine::HoldOpen).
struct Holder {
  std::string upperPath;  // follows the file through a rename
  bool sharesRead;
  bool sharesDelete;
};

struct Fault {
  Op op;
  std::string upperPath;
  int delayPolls;  // -1: the operation fails
  bool outOfMemory = false;  // the operation throws std::bad_alloc instead
};

struct PendingEffect {
  int pollsLeft;
  std::function<void()> apply;
};

struct DialogScript {
  std::string caption;
  std::function<void(DialogUser&)> user;
  bool used = false;
};

struct MessageBoxScript {
  std::string text;
  std::string caption;
  UINT type;
  int answer;
  std::function<void()> whileShown;
};

struct RegistryValue {
  std::string name;
  DWORD type;
  std::vector<BYTE> data;
};

struct OpenFile {
  std::string upperPath;
};

// A started program; its handle is the address of this record.
struct Process {
  size_t startIndex;  // into State::programStarts
  DWORD exitCode;     // kStillRunning while it runs
};

// How far the records had come when the program under test was started,
// and the DLL-search calls it has made since.
struct RunStart {
  size_t events = 0;
  size_t pathsUsed = 0;
  size_t registryCalls = 0;
  size_t windows = 0;
  size_t dllSearchCalls = 0;
};

struct State {
  Platform platform = Platform::Windows64Wow64;
  int screenWidth = 1366;
  int screenHeight = 768;
  DWORD windowsMajor = 6;  // Windows 7 SP1
  DWORD windowsMinor = 1;
  DWORD windowsBuild = 7601;
  bool hasIsWow64Process = true;
  bool hasSetDefaultDllDirectories = true;
  std::vector<std::string> commandLine;
  bool commandLineFitsCodePage = true;
  bool administrator = true;
  bool visibleDesktop = true;
  std::string currentDirectory = "C:\\Users\\Nutzer";  // where a relative path starts
  int utcOffsetMinutes = 60;  // the local time's offset from UTC
  std::string account = "PC042\\Admin";
  bool standardOutputGiven = true;
  std::string standardOutput;
  std::vector<ReportedEvent> reportedEvents;
  DWORD eventWriteError = 0;

  ResourceScript resources;

  std::map<std::string, Node> files;  // by upper-case native path
  std::uint64_t nextOrder = 0;
  std::vector<Fault> faults;
  std::vector<PendingEffect> pending;

  // registry: "<view>|<ROOT>\<UPPER KEY>" -> values by upper-case name
  std::map<std::string, std::map<std::string, RegistryValue>> registry;

  std::vector<std::unique_ptr<HWND__>> windows;
  std::vector<std::unique_ptr<HICON__>> icons;
  std::vector<std::unique_ptr<HBRUSH__>> brushes;
  std::vector<std::unique_ptr<HDC__>> dcs;
  std::vector<std::unique_ptr<HKEY__>> keys;
  std::vector<std::unique_ptr<OpenFile>> openFiles;
  std::vector<std::unique_ptr<Process>> processes;
  std::map<std::string, ProgramBehaviour> programBehaviours;  // by upper-case native path
  std::unique_ptr<HBRUSH__> defaultBrush = std::make_unique<HBRUSH__>(HBRUSH__{0x00F0F0F0});
  HCURSOR cursor = nullptr;
  int brushesCreated = 0;
  DWORD lastError = 0;
  UINT errorMode = 0;

  std::vector<DialogScript> dialogScripts;
  std::deque<MessageBoxScript> messageBoxScripts;
  std::deque<std::optional<std::wstring>> fileDialogScripts;  // the names as the user chose them

  std::vector<MessageBoxCall> messageBoxes;
  std::vector<ProgramStart> programStarts;
  std::vector<FileOperation> fileOperations;
  std::vector<RegistryCall> registryCalls;
  std::vector<FileDialogCall> fileDialogs;
  std::vector<std::string> createdFolders;
  std::vector<std::string> pathsUsed;
  std::vector<DWORD> sleeps;
  std::vector<DrawIconCall> drawnIcons;
  std::vector<std::string> events;
  HWND activeWindow = nullptr;
  std::uint64_t now = 0;
  DWORD progressDrawMs = 0;
  int existenceTests = 0;
  std::map<std::string, int> opens;  // by upper-case native path
  std::map<std::string, int> reads;
  bool decoderTakesCutJpegs = false;
  int failEncoderFrom = 0;
  size_t jpegEncoderBytes = 0;
  int encodes = 0;
  std::vector<ImageEncode> imageEncodes;
  int decodes = 0;
  int uprightDecodes = 0;
  std::vector<double> decodeDetails;
  // Work started by fw::CWorker that has not run yet.
  struct PendingWork {
    const void* worker;
    int sleepsLeft;  // runs inside the caller's Sleep that brings this to 0
    std::function<void()> work;
  };
  std::vector<PendingWork> pendingWork;
  int workAfterSleeps = 0;
  std::uint64_t nextNewFile = 0;
  std::vector<std::uint64_t> discardedNewFiles;
  std::vector<std::string> failures;

  // The machine lock: attempts another Pelmora still refuses (-1: it never lets go).
  int lockHeldByOther = 0;
  bool lockHeld = false;
  RunStart runStart;

  // Opportunistic locks another program holds and never acknowledges, by
  // upper-case native path; true: acknowledged just as the bound ends, too
  // late for the cancellation. One goes with its file when the program
  // replaces or removes that file.
  std::map<std::string, bool> oplocks;
  // Other programs' handles on files, by the number HoldOpen gave them.
  std::map<int, Holder> holders;
  int nextHolder = 0;
  // A call under fw::CallWithinBound is running, with this bound.
  bool inBoundedCall = false;
  DWORD callBoundMs = 0;
  bool callTimedOut = false;
};

State& Sim();

std::string Upper(const std::string& text);
// Text between Windows-1252 and wide characters, as the machine's ANSI code
// page converts it (a character it lacks becomes '?').
std::wstring Wide1252(const std::string& text);
std::string Ansi1252(const std::wstring& text);
// Adds to the ordered trace of what the user could see happen.
void NoteEvent(const std::string& event);
// Runs the worker's pending work, if any, to its end. Beside the caller
// (bOwnClock): the caller's clock and its record of sleeps stay as they were.
void RunPendingWork(const void* worker, bool bOwnClock);
// Counts one of the caller's sleeps towards the pending work.
void CountSleepForPendingWork();
// Whether this worker's work is still due inside a later sleep of the caller.
bool WorkWaitsForSleeps(const void* worker);
// A control by its id, a top-level window by its caption.
std::string WindowName(HWND hWnd);
// Records a path the program passed to a file-system call.
void NoteUse(const std::string& programPath);
// The native path that a path of the running program names (WOW64 redirection, SysNative).
std::string Resolve(const std::string& programPath);
// Whether a part of the path (the last included) is a symbolic link or junction.
bool PathCrossesLink(const std::string& programPath);
std::string ParentOf(const std::string& path);
std::string NameOf(const std::string& path);
Node* Find(const std::string& nativePath);
// The node whose content a name gives: a link's target, or the node itself.
Node* ContentNode(Node* node);
// How many names a file has: 1, and one more for each further hard link to it.
int NameCount(const Node& node);
// A fault of this operation on this native path, if any.
const Fault* FaultFor(Op op, const std::string& nativePath);
// Runs an operation's effect now, or after the fault's delay; false when
// a fault makes the operation fail.
bool ApplyEffect(Op op, const std::string& nativePath, std::function<void()> effect);
void CreateNode(const std::string& nativePath, bool folder, const std::string& content);
// A file call on this path (an open for more than its attributes, a rename,
// a delete) meets an oplock, held on a file that someone besides SYSTEM and
// the administrators may read: under a bound, the bound passes and the call
// is cancelled (true: it fails with ERROR_OPERATION_ABORTED), or,
// acknowledged late, it goes on (false) and the oplock is gone. Outside any
// bound it would wait for ever: a failure, and the call fails.
bool HeldUpByOplock(const std::string& nativePath);
// Other programs' handles (Sharing.cpp). A read of the file is refused
// while a holder does not share reading; a delete or rename while one does
// not share delete, or while its delete is pending (what Windows says then).
DWORD ReadRefusedBySharing(const std::string& nativePath);
DWORD DeleteRefusedBySharing(const std::string& nativePath);
// A delete that takes effect: the file goes now, or, held open by a
// program that shares delete, at that program's close.
void DeleteNow(const std::string& nativePath);
// A rename that takes effect: the handles on the file go with it.
void MoveHolders(const std::string& fromNativePath, const std::string& toNativePath);
// One existence test has run: delayed effects come closer.
void TickPoll();
HICON IconFor(int resourceId);
// The simulated clock's date and time at this many milliseconds (Now()).
SYSTEMTIME ClockTime(std::uint64_t ms);
// kernel32's SetDefaultDllDirectories, which GetProcAddress hands out.
BOOL SetDefaultDllDirectories(DWORD directoryFlags);
// The program under test starts: its DLL-search calls must come before anything else it does.
void BeginRun();
HWND__* CreateWindowFromTemplate(const DialogTemplate& dialog, HWND__* owner);

}  // namespace sim::detail

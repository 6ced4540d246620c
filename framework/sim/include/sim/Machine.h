// The simulated Windows machine that unit tests run the programs on: an
// in-memory file system with the 32/64-bit views, a registry with both
// views, a virtual clock, dialogs whose controls live in memory, scripted
// answers for message boxes, the file dialog and the user, records of every
// call that leaves a trace, and fault injection.
//
// Script violations (an unexpected message box, a dialog left open, a click
// on a disabled button, ...) never throw: they are collected in Failures(),
// which a test checks at its end.
#pragma once

#include <fw/AccessList.h>
#include <fw/EventLog.h>
#include <fw/Imaging.h>
#include <fw/WinApi.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialog;

namespace sim {

enum class Platform {
  Windows32,       // 32-bit Windows 7: the program is not a WOW64 process
  Windows64Wow64,  // 64-bit Windows 7, a 32-bit program under WOW64
  Windows64Native  // 64-bit Windows 7, a 64-bit program
};

enum class RegistryView { Native, Wow64_32 };

// Operations that a fault can be injected into. The path is matched
// case-insensitively against the native path the operation resolves to
// (for the registry: the key path as passed).
// OpenFile: any opening of a file to read it (fw::CHeldFile among them).
// WriteFile: a whole file written, fw::CNewFile among them (a delay: the new
// file shows only after that many existence tests).
// ReadSecurity: reading a file's or folder's owner and access list (fw::InspectPath).
enum class Op {
  CreateDirectory, Delete, Rename, OpenFile, WriteTextFile, WriteFile, ReadSecurity,
  RegCreateKey, RegOpenKey, RegDeleteValue
};

// The user's temporary folder (GetTempPathA gives it with a backslash at its end).
constexpr const char* kTempFolder = "C:\\Users\\Nutzer\\AppData\\Local\\Temp";

// The simulated imaging component decodes by content: a JPEG (FF D8 FF at
// its head, an end marker FF D9 after its last scan's start FF DA; its size
// from the SOF segment), a PNG (size from IHDR), a BMP or a GIF (size from
// the header). Anything else, and a JPEG cut short, no decoder takes. Its
// JPEG encoder writes a file that the decoder takes back at the size asked
// for, of max(kSimJpegMinimum, width * height * quality / 100) bytes. Like
// the real decoders it skips stray bytes between segments.
// An upright image is prepared as the orientation value handed to it says
// (5 to 8 swap the sides); its regions encode like whole images.
constexpr size_t kSimJpegMinimum = 33;

// One JPEG the encoder was asked for: of a region of an upright image
// prepared at this orientation, or (region and orientation 0) of a whole image.
struct ImageEncode {
  int orientation = 0;
  fw::ImageRegion region;
  fw::ImageSize size;
  int quality = 0;
};

struct MessageBoxCall {
  HWND owner;
  std::string ownerCaption;
  std::string text;
  std::string caption;
  UINT type;
  int answer;
};

struct ProgramStart {
  HWND owner;
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int show;
  bool processHandleAsked = false;  // started so that it can be waited for (ShellExecuteExA)
  bool awaited = false;             // the starter waited for its end
  DWORD waitBound = 0;              // the time-out of that wait, in ms
  ULONG mask = 0;                   // fMask of ShellExecuteExA
  bool handleClosed = false;
};

// What a started program does, run when it starts: its effect on the
// machine, and its exit code (kStillRunning: it never ends by itself).
using ProgramBehaviour = std::function<DWORD()>;
constexpr DWORD kStillRunning = STILL_ACTIVE;

struct FileOperation {
  HWND hwnd;
  UINT func;
  std::vector<std::string> from;  // the entries of pFrom's list, as passed
  std::vector<std::string> to;    // the entries of pTo's list (empty when pTo is null)
  bool toIsNull;
  WORD flags;
  bool otherFieldsZero;  // hNameMappings, lpszProgressTitle, fAnyOperationsAborted
  bool errorWindow = false;  // it failed without FOF_NOERRORUI: the shell showed the user an error
};

struct RegistryCall {
  std::string call;  // "RegCreateKeyExA", "RegOpenKeyExA", "RegSetValueExA", "RegDeleteValueA", "RegCloseKey"
  RegistryView view;
  std::string root;  // "HKLM", "HKCU"
  std::string key;
  std::string valueName;
  DWORD type = 0;
  std::vector<BYTE> data;
  DWORD reserved = 0;
  DWORD options = 0;
  REGSAM sam = 0;
  bool classGiven = false;
  bool securityGiven = false;
  bool dispositionGiven = false;
  LSTATUS result = ERROR_SUCCESS;
};

// One event the program wrote to the Application log.
struct ReportedEvent {
  std::string source;
  fw::EventLevel level;
  WORD type;  // as the log files it (fw::EventTypeOf)
  DWORD id;
  std::vector<std::string> strings;
  std::string userSid;  // the account the log files it under; empty: none
};

struct FileDialogCall {
  HWND owner;
  std::string filter;  // with its '\0' separators
  DWORD flags;
  std::string title;
  bool defaultExtensionGiven;
  bool initialFileGiven;
};

struct ColorRequest {
  HBRUSH brush;           // what the dialog returned (the dialog manager's default when it returned none)
  bool usedDefaultBrush;  // the dialog returned no brush
  std::optional<COLORREF> background;
  std::optional<COLORREF> text;
  std::optional<int> backgroundMode;
};

// What a scripted user sees of a modal dialog and does with it.
class DialogUser {
 public:
  DialogUser(HWND dialog, CDialog* object) : m_dialog(dialog), m_object(object) {}

  HWND Window() const { return m_dialog; }
  // The dialog object, for reading members a test is allowed to see.
  CDialog* Object() const { return m_object; }
  std::string Caption() const;
  bool IsVisible() const;

  HWND Control(int id) const;
  bool Visible(int id) const;
  bool Enabled(int id) const;
  bool Checked(int id) const;
  std::string Text(int id) const;

  // A mouse click on a visible, enabled control: ticks an automatic check
  // box, then the dialog gets the click as a command.
  void Click(int id);
  void PressEnter();
  void PressEscape();
  // The mouse moves over the control: the control's class cursor, then
  // WM_MOUSEMOVE through the modal loop (PreTranslateMessage first).
  void MoveMouseOver(int id);
  // A colour request as the control (or, with id 0, the dialog) makes it
  // when it draws.
  ColorRequest RequestColor(int id);
  // A paint request, with the dialog minimised or not.
  void Paint(bool minimised);
  // The user (or Windows, when it minimises the dialog) resizes its client area.
  void SetClientSize(int width, int height);

 private:
  HWND m_dialog;
  CDialog* m_object;
};

struct DrawIconCall {
  int x;
  int y;
  HICON icon;
};

class Machine {
 public:
  static Machine& Get();

  // A fresh Windows 7 of that kind: C:\Windows\System32\oobe, shutdown.exe,
  // C:\ProgramData, and on 64-bit Windows C:\Windows\SysWOW64; empty registry; clock at 0;
  // no scripts, records or faults. Resources stay loaded.
  void Reset(Platform platform, int screenWidth = 1366, int screenHeight = 768);
  Platform GetPlatform() const;
  // The resource script (.rc) of the program under test: dialogs, icons,
  // bitmaps and cursors are taken from it.
  void LoadResources(const std::string& rcPath);

  // File system, by native path (as a 64-bit program sees it).
  void AddFolder(const std::string& path);
  void AddFile(const std::string& path, const std::string& content);
  bool Exists(const std::string& path) const;
  bool IsFolder(const std::string& path) const;
  std::string Read(const std::string& path) const;
  void Remove(const std::string& path);
  // The index on its volume that identifies the file or folder
  // (GetFileInformationByHandle); each drive letter is a volume of its own.
  void SetFileIndex(const std::string& path, std::uint64_t index);
  // The file's last write, as a clock reading (Now()); a file takes the
  // clock's reading when it is made. The clock runs on UTC.
  void SetFileWriteTime(const std::string& path, std::uint64_t ms);
  // Native paths of everything below a folder, in creation order.
  std::vector<std::string> ListBelow(const std::string& folder) const;

  // Security. A file or folder owned by someone other than SYSTEM,
  // Administrators, TrustedInstaller or the running user, and one that
  // others may change (write, add, delete, permissions, ownership).
  void SetFileSecurity(const std::string& path, bool foreignOwner, bool othersMayWrite);
  // The owner's SID and the access list exactly as Windows would hand them
  // out (nullopt: a null DACL); the framework's trust rules judge them.
  void SetFileAccess(const std::string& path, const std::string& owner, const fw::AccessList& access);
  // A name that leads to another file: reads and writes through it reach the
  // target. symbolic: a symbolic link (a reparse point); otherwise a further
  // hard link of the target.
  void MakeLink(const std::string& path, const std::string& target, bool symbolic);
  // Another Pelmora holds the machine lock and lets go after this many
  // attempts to take it (-1: never). Each attempt is recorded as the event
  // "lock busy"; taking it as "lock <path>", letting go as "unlock".
  void HoldMachineLock(int attempts);
  // Another program holds an opportunistic lock on this file (native path)
  // and never acknowledges its break: an open (for more than its
  // attributes, the start of a program included), a rename or a delete of
  // it waits until it is cancelled. Only a file that someone besides SYSTEM
  // and the administrators may read can carry one (none on a folder).
  // acknowledgedLate: the break is acknowledged just as the caller's bound
  // ends, so the call takes effect after all, and the oplock is gone. Each
  // such wait is recorded as the event "oplock wait <path>"; a wait with no
  // bound is a failure.
  void HoldOplock(const std::string& path, bool acknowledgedLate = false);
  bool MachineLockHeld() const;  // by the program under test
  // Another program opens this file (native path) and holds it, sharing it
  // as told; returns the holder for LetGo. Without sharesRead the file
  // cannot be opened for reading (ERROR_SHARING_VIOLATION); without
  // sharesDelete it cannot be deleted or renamed. With sharesDelete a delete
  // succeeds but stays pending: the name stays, cannot be made anew or
  // opened, and goes at the holder's close. A rename takes the holder along.
  int HoldOpen(const std::string& path, bool sharesRead, bool sharesDelete);
  // That program closes its handle: a pending delete takes effect when no
  // other holder is left.
  void LetGo(int holder);

  // Faults.
  void Fail(Op op, const std::string& path);
  // The operation throws std::bad_alloc, as a 32-bit program that cannot
  // have the memory for a large file would.
  void RunOutOfMemory(Op op, const std::string& path);
  // The operation's effect becomes visible only after this many existence tests.
  void Delay(Op op, const std::string& path, int polls);
  // What failed works again (the user or Windows mended it); delayed effects
  // already under way still come.
  void ClearFaults();
  // What the program at this native path does when it is started; without
  // one, a program that exists ends at once with exit code 0.
  void OnProgram(const std::string& path, ProgramBehaviour behaviour);
  // The imaging component decodes a JPEG cut short too (as real decoders
  // do, filling the rest with grey).
  void DecoderTakesCutJpegs(bool takes);
  // The JPEG encoder fails from its nth call on (1: every call); 0: never.
  void FailEncoderFrom(int call);
  // Where work started on a worker (fw::CWorker) runs, to its end: 0 (the
  // default) at once; n > 0 inside the caller's nth Sleep after the start,
  // beside the caller (its clock goes on as if the work took no time of
  // its own); -1, or when the caller joins first, inside the join. A join
  // while painting (fw::CWorker::JoinPainting) counts its rounds of 100 ms
  // as sleeps, each noted as the event "paint". Every worker started from
  // now on runs so. Events note "worker start", "worker done" and "worker
  // joined".
  void RunWorkAfterSleeps(int sleeps);
  // The JPEG encoder writes files of this many bytes whatever the size and
  // quality (as Wine's does at one size); 0: they grow as above.
  void SetJpegEncoderBytes(size_t bytes);
  // A progress bar takes this long to draw each new position.
  void SetProgressDrawTime(DWORD ms);
  // kernel32 without the IsWow64Process export.
  void RemoveIsWow64Process();
  // kernel32 without the SetDefaultDllDirectories export: Windows 7 without
  // update KB2533623.
  void RemoveSetDefaultDllDirectories();
  // The arguments the program is started with, after its name, as the C
  // runtime splits them (a quoted path with spaces is one). None after Reset.
  void SetCommandLine(std::vector<std::string> arguments);
  // false: the command line as typed held a character that the ANSI code
  // page has no place for, and SetCommandLine's arguments are what Windows
  // handed the program instead. true after Reset and SetCommandLine.
  void SetCommandLineFitsCodePage(bool fits);
  // Whether the program runs with an administrator's token (IsUserAnAdmin);
  // true after Reset, as the program's manifest asks for elevation.
  void SetAdministrator(bool administrator);
  // Whether the program runs on a desktop a person sees (fw::HasVisibleDesktop);
  // true after Reset. false: a service, LocalSystem at start-up, a task with
  // no one logged on.
  void SetVisibleDesktop(bool visible);
  // The primary screen's size from now on (the user changed the resolution).
  void SetScreenSize(int width, int height);
  // The Windows version the kernel reports (fw::RunningWindowsVersion):
  // 6.1.7601 after Reset; 10.0.18362 for a Windows 10.
  void SetWindowsVersion(DWORD major, DWORD minor, DWORD build);
  // The program's working folder, where a relative path starts
  // ("C:\\Users\\Nutzer" after Reset).
  void SetCurrentDirectory(const std::string& path);
  // The local time's offset from UTC in minutes (+60 after Reset: the
  // clock's 2024-03-01 08:00 is 07:00 UTC); it goes into the local time's
  // offset only, GetLocalTime stays as it is.
  void SetUtcOffset(int minutes);
  // The account the program runs under, DOMAIN\name ("PC042\Admin" after
  // Reset; "NT AUTHORITY\SYSTEM" for LocalSystem).
  void SetAccount(const std::string& account);
  // Whether the program was given a standard output (a redirection or its
  // parent's console); true after Reset.
  void SetStandardOutputGiven(bool given);
  // What the program wrote to its standard output (fw::WriteStandardOutput).
  const std::string& StandardOutput() const;
  // Every event the program wrote to the Application log, in order.
  const std::vector<ReportedEvent>& ReportedEvents() const;
  // The event log takes no event from now on and answers with this error
  // (WAIT_TIMEOUT: it did not answer in time); 0: it takes them again.
  void FailEventWrite(DWORD error);

  // Scripts, consumed in order.
  void OnDialog(const std::string& caption, std::function<void(DialogUser&)> user);
  void ExpectMessageBox(const std::string& text, const std::string& caption, UINT type, int answer,
                        std::function<void()> whileShown = {});
  // nullopt: the user cancels the file dialog. The path in Windows-1252.
  void AnswerFileDialog(std::optional<std::string> path);
  // The user picks or types a name that Windows-1252 may lack characters of.
  void AnswerFileDialogWide(const std::wstring& path);

  // Records.
  const std::vector<MessageBoxCall>& MessageBoxes() const;
  const std::vector<ProgramStart>& ProgramStarts() const;
  const std::vector<FileOperation>& FileOperations() const;
  const std::vector<RegistryCall>& RegistryCalls() const;
  const std::vector<FileDialogCall>& FileDialogs() const;
  const std::vector<std::string>& CreatedFolders() const;  // native paths, in order
  // Every path the program handed to a file-system call, as it passed it.
  const std::vector<std::string>& PathsUsed() const;
  const std::vector<DWORD>& Sleeps() const;
  // What happened to windows, files and programs, in order, one line each:
  // "hide 1001", "show Pelmora" (a control by id, a top-level window by
  // caption), "enable ...", "disable ...", "activate ...", "destroy ...",
  // "pos 1005 42" (a progress position as sent), "box <caption>",
  // "start <file> <parameters>", "delete <path>",
  // "rename <from> -> <to>" (paths as the program passed them),
  // "write <path>" (a new file made by fw::CNewFile), "name-taken <path>"
  // (its create-new refused: the name was there), "delete-handle <path>"
  // (that file removed through its handle; the path it was made under),
  // "registry <value name>=<data as number>", "registry <value name> removed",
  // "paint" (a round of a join while the windows paint),
  // and the start's own calls: "SetDefaultDllDirectories 0x800",
  // "SetDllDirectoryA \"\"", "GetSystemDirectoryA",
  // "LoadLibraryExA <path> 0x8" (flags in hex), "register control classes".
  // A DLL-search call after the program's first path, registry call, window
  // or other event is a failure.
  // kernel32's file calls add theirs: "delete <path>" (DeleteFileA),
  // "move <from> -> <to>" (MoveFileExA; " [flags 0x<n>]" at its end for
  // flags other than 0).
  const std::vector<std::string>& Events() const;
  // The process's error mode as last set by SetErrorMode; 0 after Reset.
  UINT ErrorMode() const;
  std::uint64_t Now() const;  // virtual milliseconds slept so far
  // The local time (GetLocalTime) is 2024-03-01 08:00:00.000 plus Now().
  int ExistenceTests() const;
  // How often the program opened (fw::CHeldFile) and read the file at this
  // native path.
  int OpensOf(const std::string& path) const;
  int ReadsOf(const std::string& path) const;
  // How many encodes the JPEG encoder was asked for.
  int Encodes() const;
  // Each of them, in order, failed ones too.
  const std::vector<ImageEncode>& ImageEncodes() const;
  // How many files the imaging component decoded (fw::CImage::Decode), and
  // how often an image was decoded once more to be turned upright.
  int Decodes() const;
  int UprightDecodes() const;
  // Per decode that succeeded, the detail its caller said the uses need (1: all).
  const std::vector<double>& DecodeDetails() const;
  int BrushesCreated() const;
  const std::vector<DrawIconCall>& DrawnIcons() const;
  std::optional<DWORD> RegistryDword(RegistryView view, const std::string& key, const std::string& name) const;
  bool RegistryKeyExists(RegistryView view, const std::string& key) const;
  // Keys the program opened or created and has not closed.
  int OpenRegistryKeys() const;
  // Lays out a value under HKLM before the program runs.
  void SetRegistryDword(RegistryView view, const std::string& key, const std::string& name, DWORD value);

  // Handles: the resource id behind an icon or cursor (0 for the arrow), the colour of a brush.
  int ResourceIdOf(HICON iconOrCursor) const;
  COLORREF ColorOf(HBRUSH brush) const;
  HCURSOR CurrentCursor() const;
  HICON DialogIcon(HWND dialog, bool big) const;
  // Every position a progress bar was given, in order.
  std::vector<int> ProgressPositions(HWND progress) const;

  // Script violations so far, and the scripts that were never used.
  std::vector<std::string> Failures() const;
  void AddFailure(const std::string& failure);
};

// Runs the program under test as its WinMain would; returns its exit code.
int RunProgram();

}  // namespace sim

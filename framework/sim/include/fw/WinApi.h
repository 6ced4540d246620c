// The simulated face of the Windows API: the subset of types, constants and
// calls that the programs and the framework use, with the values and
// signatures of the Windows SDK. The simulated machine (sim/Machine.h)
// implements the calls in memory, so the application code builds unchanged
// for Linux unit tests. A call missing here is a call the programs may not use.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

// The scalar types keep their Windows widths on a 64-bit Linux build. There long has 64 bits, so
// DWORD, LONG and ULONG come from the fixed 32-bit types; written as long they would change struct
// layouts and the wrap-round of arithmetic.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
// These follow the pointer's width, so a pointer or object address passed through WPARAM, LPARAM
// or a window's long survives a 64-bit build; a detour through DWORD or LONG would cut its upper
// half.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef LONG LSTATUS;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
// wchar_t has two bytes on Windows and four on Linux. Sizes of wide buffers must therefore be
// counted in characters or with sizeof(WCHAR), not with a fixed 2.
typedef wchar_t WCHAR;
typedef wchar_t* LPWSTR;
typedef const wchar_t* LPCWSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BOOL* PBOOL;
typedef BOOL* LPBOOL;
typedef BYTE* LPBYTE;
typedef const BYTE* LPCBYTE;
typedef DWORD* LPDWORD;
typedef DWORD COLORREF;
typedef DWORD REGSAM;
typedef void* HANDLE;

// These structs stay incomplete here. Each serves to give its handle a pointer type of its own, so
// that an HDC passed where an HWND belongs does not compile; HANDLE, a plain void*, has no such
// check.
struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HBRUSH__;
struct HDC__;
struct HKEY__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef HICON__* HICON;
typedef HICON HCURSOR;
typedef HBRUSH__* HBRUSH;
typedef HDC__* HDC;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
// A looked-up export must be cast to its real signature before the call; called through this type
// it would get no arguments.
typedef INT_PTR (*FARPROC)();
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

struct POINT { LONG x; LONG y; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *LPMSG;

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
} PAINTSTRUCT, *LPPAINTSTRUCT;

// pFrom and pTo are lists: each entry ends with a null and the list with one more, as in
// "a\0b\0\0". Without the second null the shell reads on into whatever follows. A run that the
// user broke off shows in fAnyOperationsAborted, so the return value alone does not prove that
// everything was done.
typedef struct _SHFILEOPSTRUCTA {
  HWND hwnd;
  UINT wFunc;
  LPCSTR pFrom;
  LPCSTR pTo;
  WORD fFlags;
  BOOL fAnyOperationsAborted;
  LPVOID hNameMappings;
  LPCSTR lpszProgressTitle;
} SHFILEOPSTRUCTA, *LPSHFILEOPSTRUCTA;

// cbSize must hold the struct's size before the call. hProcess is an output, filled when fMask
// asks for it with SEE_MASK_NOCLOSEPROCESS, and from then on the caller has to close it.
typedef struct _SHELLEXECUTEINFOA {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCSTR lpVerb;
  LPCSTR lpFile;
  LPCSTR lpParameters;
  LPCSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
} SHELLEXECUTEINFOA, *LPSHELLEXECUTEINFOA;

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

// One 64-bit count of 100 ns steps in two halves. Join them as (high << 32) | low before comparing
// or subtracting: high 1 with low 0 is 4294967296 steps, about 429.5 s.
struct FILETIME { DWORD dwLowDateTime; DWORD dwHighDateTime; };

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  // The high half comes before the low one. High 1 and low 5 mean 4294967301 bytes; the low half
  // alone would report 5.
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[260];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;

// Both members share the same eight bytes. LowPart comes first because the low half lies at the
// lower address on a little-endian machine; HighPart carries the sign.
typedef union _LARGE_INTEGER {
  struct { DWORD LowPart; LONG HighPart; } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

// The day of the week (Sunday is 0) stands between month and day, which matters when the fields
// are filled by position: Friday, 2024-03-01 begins 2024, 3, 5, 1.
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

typedef struct tagOFNA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPVOID lpfnHook;
  LPCSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
} OPENFILENAMEA, *LPOPENFILENAMEA;

// lpstrFile is both input and output: its first character must be set before the call, or the
// dialog takes leftover memory for a proposed name. nMaxFile counts characters, not bytes, and
// includes the final null.
typedef struct tagOFNW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCWSTR lpstrFilter;
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  // Both offsets are character indexes into lpstrFile: for C:\a\b.txt the name starts at 5 and the
  // extension, after its dot, at 7.
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  LPVOID lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
} OPENFILENAMEW, *LPOPENFILENAMEW;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

// The count includes the final null, which leaves 259 characters for the path itself.
#define MAX_PATH 260
// Carries a 16-bit resource id inside a pointer that must not be read through. IS_INTRESOURCE
// recognises it by the zero bits above the lowest 16: 32512 is 0x7F00 and passes. A null pointer
// passes too.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
// DWORD_PTR_ is declared below these macros. That works because a macro's names are looked up
// where it is used, so uses must come after that typedef.
#define LOWORD(l) ((WORD)(((DWORD_PTR_)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR_)(l)) >> 16) & 0xffff))
// The shift binds tighter than the |, so a fills the low word and b the high one: MAKELONG(0x34,
// 0x12) is 0x00120034. A b of 0x8000 or more makes the LONG negative.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR_)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR_)(b)) & 0xffff))) << 16))
// The step through DWORD stops sign extension on a 64-bit build: MAKEWPARAM(1, 0x8000) gives
// 0x80000001, where a direct cast from LONG would fill the upper 32 bits with ones.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Red lies in the lowest byte, the reverse of the usual web notation: RGB(1, 2, 3) is 0x00030201.
// The three getters below take it apart in the same order.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
typedef ULONG_PTR DWORD_PTR_;

// Windows and dialogs
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
// Contains the WS_BORDER bit, so a window with just a border also gives a nonzero result for style
// & WS_CAPTION. Compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_EX_APPWINDOW 0x00040000L
#define DS_FIXEDSYS 0x0008L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define BS_PUSHBUTTON 0x0L
#define BS_DEFPUSHBUTTON 0x1L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
// Button types are numbers, not flags: BS_AUTOCHECKBOX (3) has the bits of types 1 and 2. Mask
// with this first, then compare for equality.
#define BS_TYPEMASK 0xFL
#define SS_LEFT 0x0L
#define SS_BITMAP 0xEL
#define SS_ETCHEDHORZ 0x10L
#define SS_NOTIFY 0x100L
#define PBS_SMOOTH 0x01

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define WM_NULL 0x0000
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_SETCURSOR 0x0020
#define WM_ICONERASEBKGND 0x0027
#define WM_QUERYDRAGICON 0x0037
#define WM_SETICON 0x0080
#define WM_KEYDOWN 0x0100
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_USER 0x0400

// The seven kinds follow the order of the WM_CTLCOLOR messages, so message minus WM_CTLCOLORMSGBOX
// gives the kind: 0x0138 - 0x0132 is 6, CTLCOLOR_STATIC.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// The notification travels in the high word of WM_COMMAND's wParam and the control's id in the low
// one. As both click codes are 0, the id has to tell a button from a static control.
#define BN_CLICKED 0
#define STN_CLICKED 0
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001

// Numbers from WM_USER up belong to the window class that receives them, so these mean progress
// messages to a progress bar alone. The range packs minimum and maximum into one LPARAM:
// MAKELPARAM(0, 100) is 0x00640000.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

#define ICON_SMALL 0
#define ICON_BIG 1

#define DWLP_MSGRESULT 0
// The slot's offset grows with the pointer size: 16 in a 64-bit build, 8 in a 32-bit one. A
// literal would hit another slot in one of them.
#define DWLP_USER (2 * sizeof(void*))

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDYES 6
#define IDNO 7

#define MB_OK 0x00000000L
#define MB_YESNO 0x00000004L
// Separates the button set from the icon: MB_YESNO | MB_ICONQUESTION is 0x24, and masked it gives
// 4. The icons are numbers as well, since 0x30 is 0x10 and 0x20 together.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONERROR 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONINFORMATION 0x00000040L

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXICON 11
#define SM_CYICON 12

#define TRANSPARENT 1
#define OPAQUE 2

// Files and the shell
#define FO_MOVE 0x0001
#define FO_COPY 0x0002
#define FO_DELETE 0x0003
#define FO_RENAME 0x0004
#define FOF_SILENT 0x0004
#define FOF_NOCONFIRMATION 0x0010
#define FOF_ALLOWUNDO 0x0040
#define FOF_NOERRORUI 0x0400

#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#define SEE_MASK_NOASYNC 0x00000100
#define SEE_MASK_FLAG_NO_UI 0x00000400

#define EVENTLOG_ERROR_TYPE 0x0001
#define EVENTLOG_WARNING_TYPE 0x0002
#define EVENTLOG_INFORMATION_TYPE 0x0004

typedef struct _OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  // char16_t keeps two bytes a character on Linux, so the struct has the 276 bytes (20 + 256) it
  // has on Windows; with a four-byte wchar_t it would have 532.
  char16_t szCSDVersion[128];
} RTL_OSVERSIONINFOW;

#define WAIT_OBJECT_0 0x00000000L
#define WAIT_TIMEOUT 258L
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
// Stands in for the exit code while a process runs. A process may also end with 259, so whether it
// has ended is for a wait on its handle to say.
#define STILL_ACTIVE 259L

#define GENERIC_READ 0x80000000L
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
#define FILE_READ_ATTRIBUTES 0x0080
#define FILE_WRITE_ATTRIBUTES 0x0100
#define SYNCHRONIZE 0x00100000L
#define FILE_SHARE_DELETE 0x00000004
// CreateFileA and FindFirstFileA report failure with this value, not with null; a null test would
// take the failure for a usable handle.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

// Code pages
#define CP_ACP 0
#define CP_UTF8 65001
// Without it, a character missing from the code page may be replaced by a similar one and the loss
// goes unreported, so the name would silently point to another file.
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_BAD_NETPATH 53L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_DIRECTORY 267L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_STOPPED_ON_SYMLINK 681L
#define ERROR_OPERATION_ABORTED 995L
#define ERROR_TIMEOUT 1460L
#define GENERIC_WRITE 0x40000000L
#define CREATE_ALWAYS 2
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002

// Access lists (winnt.h's values)
#define DELETE 0x00010000L
#define WRITE_DAC 0x00040000L
#define WRITE_OWNER 0x00080000L
#define GENERIC_ALL 0x10000000L
#define FILE_READ_DATA 0x0001
#define FILE_WRITE_DATA 0x0002
#define FILE_EXECUTE 0x0020
#define GENERIC_EXECUTE 0x20000000L
#define FILE_APPEND_DATA 0x0004
// On a folder this right lets its holder delete the entries whatever their own access lists say,
// so a check of the file alone is not enough.
#define FILE_DELETE_CHILD 0x0040
#define FILE_ALL_ACCESS 0x001F01FFL
// Shares bits with FILE_GENERIC_EXECUTE: the two have 0x00120080 in common. A nonzero overlap
// therefore does not prove read access; FILE_READ_DATA does.
#define FILE_GENERIC_READ 0x00120089L
#define FILE_GENERIC_EXECUTE 0x001200A0L
#define ACCESS_ALLOWED_ACE_TYPE 0x0
#define ACCESS_DENIED_ACE_TYPE 0x1
#define ACCESS_ALLOWED_COMPOUND_ACE_TYPE 0x4
// Object entries can hold GUIDs ahead of the SID, so code that reads the SID at the plain entry's
// offset would read the wrong bytes.
#define ACCESS_ALLOWED_OBJECT_ACE_TYPE 0x5
#define ACCESS_DENIED_OBJECT_ACE_TYPE 0x6
#define ACCESS_ALLOWED_CALLBACK_ACE_TYPE 0x9
#define ACCESS_DENIED_CALLBACK_ACE_TYPE 0xA
#define ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE 0xB
#define ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE 0xC
#define OBJECT_INHERIT_ACE 0x1
#define CONTAINER_INHERIT_ACE 0x2
// Such an entry is there to be handed down to children and does not count for the folder that
// carries it.
#define INHERIT_ONLY_ACE 0x8
#define INHERITED_ACE 0x10
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOOPENFILEERRORBOX 0x8000

// Registry
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
// The cast to LONG makes the number negative, and widening then extends the sign:
// 0xFFFFFFFF80000002 in a 64-bit build. Without that cast the upper half would be zero and the key
// another pointer value.
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define REG_SZ 1
#define REG_DWORD 4
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define KEY_ALL_ACCESS 0xF003FL
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200

#define IDC_ARROW MAKEINTRESOURCEA(32512)

// The DLL loader
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800

// user32
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND GetParent(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hWnd);
BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString);
int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLengthA(HWND hWnd);
LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Queues the message and returns, whereas SendMessageA comes back with the answer once the message
// is handled. A posted message thus waits until the thread takes messages again.
BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex);
BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
// Marks the area as painted and must be paired with EndPaint. A WM_PAINT handler that leaves it
// out is sent WM_PAINT over and over.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
HCURSOR SetCursor(HCURSOR hCursor);
int GetSystemMetrics(int nIndex);

// gdi32
HBRUSH CreateSolidBrush(COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF SetTextColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);

// Volume serial number and both index halves together identify a file, so two paths lead to the
// same one when all three agree. Keep both handles open while comparing, as an index can be reused
// after a delete.
typedef struct _BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
} BY_HANDLE_FILE_INFORMATION, *LPBY_HANDLE_FILE_INFORMATION;

// kernel32
HMODULE GetModuleHandleA(LPCSTR lpModuleName);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
HANDLE GetCurrentProcess();
BOOL IsWow64Process(HANDLE hProcess, PBOOL Wow64Process);
void Sleep(DWORD dwMilliseconds);
BOOL QueryPerformanceCounter(PLARGE_INTEGER lpPerformanceCount);
BOOL QueryPerformanceFrequency(PLARGE_INTEGER lpFrequency);
BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryA(LPCSTR lpPathName);
BOOL DeleteFileA(LPCSTR lpFileName);
BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);
// Replaces the whole mode of the process and returns the old one; to add a flag, combine it with
// the old value.
UINT SetErrorMode(UINT uMode);
// Returns the length without the null, or the size needed when the buffer is too small. A result
// of 0, or one not below nBufferLength, means that the buffer holds no usable path.
// GetFullPathNameA and GetSystemDirectoryA answer the same way.
DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);
HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData);
// Search handles are closed with this, not with CloseHandle.
BOOL FindClose(HANDLE hFindFile);
HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES lpSecurityAttributes,
                   DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize);
BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation);
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart);
BOOL CloseHandle(HANDLE hObject);
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
DWORD GetLastError();
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
BOOL SetDllDirectoryA(LPCSTR lpPathName);
UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize);
HMODULE LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
UINT GetACP();
// An output size of 0 asks for the size needed. With an input length of -1 the final null is
// converted and counted as well; with an explicit length none is added.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar);
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);

// shell32 and comdlg32
int SHFileOperationA(LPSHFILEOPSTRUCTA lpFileOp);
// The result is a number in a handle's type: above 32 the start succeeded, otherwise it is an
// error code.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory, INT nShowCmd);
BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA pExecInfo);
// FALSE covers both a cancel by the user and a failure of the dialog.
BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn);
BOOL IsUserAnAdmin();

// advapi32
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
// The registry calls return their error code directly, so GetLastError is not the place to look.
// For a REG_SZ, cbData includes the final null: "abc" takes 4.
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData);
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);
LSTATUS RegCloseKey(HKEY hKey);
// lpcbData goes in as the buffer's size and comes back as the data's size, so it must be set anew
// before each call. A stored string may lack its final null.
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);

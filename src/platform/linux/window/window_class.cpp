// RegisterClassEx and friends, and RegisterWindowMessage: a table of names, case-insensitive
// as the platform compares them, each with an atom from 0xC000 up.
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include <kelimage/platform/afxwin.h>

#include "gdiplus/wide_text_p.h"
#include "window/window_class_p.h"
#include "window/window_table_p.h"

namespace kelplat {
namespace {

// This is the first atom handed out. Class names and registered message names draw from the same
// counter, so a message and a class with the same name share one atom.
constexpr ATOM kFirstAtom = 0xC000;

// Lower-cases byte by byte through unsigned char, as std::tolower requires for bytes above 127, so
// 'MyClass' and 'MYCLASS' fold to the same key.
std::string Folded(const std::string& name) {
  std::string folded = name;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

struct AtomTable {
  // Holds every name that was ever given an atom, whether or not a class still uses it;
  // unregistering a class leaves its entry here.
  std::map<std::string, ATOM> atoms;  // folded name -> atom
  // Keyed by atom, with each class on the heap, so the pointers FindClass returns stay put while
  // other classes are added.
  std::map<ATOM, std::unique_ptr<WindowClass>> classes;
  ATOM next = kFirstAtom;
};

AtomTable& table() {
  static auto* instance = new AtomTable();  // lives to the end of the process
  return *instance;
}

// The atom of a string, added when new; 0 once the atoms run out.
ATOM AtomOf(const std::string& name) {
  const std::string folded = Folded(name);
  auto found = table().atoms.find(folded);
  if (found != table().atoms.end()) return found->second;
  // next is an ATOM, so incrementing it past 0xFFFF wraps it to 0, and from then on the table
  // counts as full.
  if (table().next == 0) return 0;  // wrapped past 0xFFFF
  const ATOM atom = table().next++;
  table().atoms.emplace(folded, atom);
  return atom;
}

ATOM LookUpAtom(const std::string& name) {
  auto found = table().atoms.find(Folded(name));
  return found != table().atoms.end() ? found->second : 0;
}

template <class Class>
WindowClass ClassOf(const Class& c, std::string name) {
  WindowClass windowClass;
  windowClass.name = std::move(name);
  windowClass.style = c.style;
  windowClass.proc = c.lpfnWndProc;
  // The extra bytes are clamped to 0..40, so 64 gives 40 and a negative count gives 0.
  windowClass.windowExtraBytes = std::clamp(c.cbWndExtra, 0, 40);
  windowClass.instance = c.hInstance;
  windowClass.cursor = c.hCursor;
  windowClass.background = c.hbrBackground;
  return windowClass;
}

std::string NarrowName(const char* name) {
  if (name == nullptr) return std::string();
  // An integer resource becomes '#' followed by its decimal value, so MAKEINTATOM(49153) gives
  // "#49153"; AddClass refuses names that start with '#', so this form never registers a class.
  if (IS_INTRESOURCE(name)) return std::string(1, '#') + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

}  // namespace

std::string ClassNameOf(const WCHAR* name) {
  if (name == nullptr) return std::string();
  if (IS_INTRESOURCE(name)) return std::string(1, '#') + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return WideToUtf8(name);
}

const WindowClass* FindClassByAtom(ATOM atom) {
  auto found = table().classes.find(atom);
  return found != table().classes.end() ? found->second.get() : nullptr;
}

const WindowClass* FindClass(const char* nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  // An atom passed as MAKEINTATOM is used directly, while a string goes through the case-folded
  // name table.
  if (IS_INTRESOURCE(nameOrAtom)) return FindClassByAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(nameOrAtom)));
  return FindClassByAtom(LookUpAtom(nameOrAtom));
}

ATOM AddClass(WindowClass windowClass) {
  if (windowClass.proc == nullptr || windowClass.name.empty() || windowClass.name[0] == '#') return 0;
  const ATOM atom = AtomOf(windowClass.name);
  // The atom is allocated or reused first. A name that already holds a class gives 0, and so does
  // an exhausted table. A name known only as a registered message takes over that message's atom.
  if (atom == 0 || FindClassByAtom(atom) != nullptr) return 0;
  windowClass.atom = atom;
  table().classes.emplace(atom, std::make_unique<WindowClass>(std::move(windowClass)));
  return atom;
}

ATOM ObjectClassAtom() {
  static const ATOM atom = [] {
    WNDCLASSEXA c{};
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = &ObjectWindowProc;
    c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return AddClass(ClassOf(c, "KelImageWindow"));
  }();
  return atom;
}

HBRUSH ClassBackground(ATOM atom) {
  const WindowClass* windowClass = FindClassByAtom(atom);
  return windowClass != nullptr ? windowClass->background : nullptr;
}

}  // namespace kelplat

ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx) {
  // cbSize must match exactly. The A and W forms differ only in how the class name is turned into
  // UTF-8.
  if (lpwcx == nullptr || lpwcx->cbSize != sizeof(WNDCLASSEXA)) return 0;
  return kelplat::AddClass(kelplat::ClassOf(*lpwcx, kelplat::NarrowName(lpwcx->lpszClassName)));
}

ATOM RegisterClassExW(const WNDCLASSEXW* lpwcx) {
  if (lpwcx == nullptr || lpwcx->cbSize != sizeof(WNDCLASSEXW)) return 0;
  return kelplat::AddClass(kelplat::ClassOf(*lpwcx, kelplat::ClassNameOf(lpwcx->lpszClassName)));
}

ATOM RegisterClassA(const WNDCLASSA* lpWndClass) {
  if (lpWndClass == nullptr) return 0;
  return kelplat::AddClass(kelplat::ClassOf(*lpWndClass, kelplat::NarrowName(lpWndClass->lpszClassName)));
}

ATOM RegisterClassW(const WNDCLASSW* lpWndClass) {
  if (lpWndClass == nullptr) return 0;
  return kelplat::AddClass(kelplat::ClassOf(*lpWndClass, kelplat::ClassNameOf(lpWndClass->lpszClassName)));
}

// A class goes only when no window of it is left, as on the platform.
static BOOL Unregister(const kelplat::WindowClass* windowClass) {
  // The object class can never be unregistered, and any class is refused while a live window still
  // uses its atom.
  if (windowClass == nullptr || windowClass->atom == kelplat::ObjectClassAtom()) return FALSE;
  for (HWND hwnd : kelplat::AllWindows()) {
    if (kelplat::FindWindow(hwnd)->classAtom == windowClass->atom) return FALSE;
  }
  kelplat::table().classes.erase(windowClass->atom);
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE) { return Unregister(kelplat::FindClass(lpClassName)); }

BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE) {
  // An atom is looked up directly, because its '#' text would never match a registered name.
  if (lpClassName != nullptr && IS_INTRESOURCE(lpClassName)) {
    return Unregister(kelplat::FindClassByAtom(static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(lpClassName))));
  }
  return Unregister(kelplat::FindClass(kelplat::ClassNameOf(lpClassName).c_str()));
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR lpszClass, WNDCLASSEXA* lpwcx) {
  const kelplat::WindowClass* windowClass = kelplat::FindClass(lpszClass);
  if (windowClass == nullptr || lpwcx == nullptr) return FALSE;
  *lpwcx = WNDCLASSEXA{};
  lpwcx->cbSize = sizeof(WNDCLASSEXA);
  lpwcx->style = windowClass->style;
  lpwcx->lpfnWndProc = windowClass->proc;
  lpwcx->cbWndExtra = windowClass->windowExtraBytes;
  lpwcx->hInstance = windowClass->instance;
  lpwcx->hCursor = windowClass->cursor;
  lpwcx->hbrBackground = windowClass->background;
  // Hands back the caller's own name pointer, not a copy taken from the table.
  lpwcx->lpszClassName = lpszClass;
  return TRUE;
}

UINT RegisterWindowMessageA(LPCSTR lpString) {
  // Null and empty strings give 0. Otherwise the shared atom is returned, so "MyMsg" and "MYMSG"
  // give the same number, and 0 comes back once the atoms run out.
  if (lpString == nullptr || *lpString == 0) return 0;
  return kelplat::AtomOf(lpString);
}

UINT RegisterWindowMessageW(LPCWSTR lpString) {
  if (lpString == nullptr || *lpString == 0) return 0;
  return kelplat::AtomOf(kelplat::WideToUtf8(lpString));
}

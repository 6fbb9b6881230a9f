#pragma once
// Message maps: the table a class declares with DECLARE_MESSAGE_MAP() and fills between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(). Each entry names a message (or
// a command), a signature kind and the member to call. The member's type is checked where the
// entry is written: the ON_* macros convert it to the exact member type of its kind first, so
// a handler of the wrong signature does not compile. A class's map chains to its base's, down
// to CWnd's, whose entries are CWnd's virtual handlers: overriding a handler and mapping it
// reach the same function, once.
#include <cstring>

#include <kelimage/platform/windows.h>

class CCmdTarget;
class CDC;
class CPoint;
class CWnd;

// Marks message handlers in class declarations, as in the class library; it expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif

typedef void (CCmdTarget::*AFX_PMSG)();

// The signature kinds: return type, then the arguments (v void, b BOOL, i int, u UINT, up
// UINT_PTR, s short, pt CPoint, W CWnd*, D CDC*, cs LPCREATESTRUCT, mmi MINMAXINFO*, w WPARAM,
// l LPARAM / LRESULT).
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,
  AfxSig_v_v,
  AfxSig_v_u_pt,
  AfxSig_b_u_s_pt,
  AfxSig_v_u_s_pt,
  AfxSig_b_W_u_u,
  AfxSig_v_u_u_u,
  AfxSig_v_W,
  AfxSig_v_up,
  AfxSig_v_u_i_i,
  AfxSig_i_cs,
  AfxSig_b_cs,
  AfxSig_b_D,
  AfxSig_v_b_u,
  AfxSig_v_u_W_b,
  AfxSig_v_mmi,
  AfxSig_v_i_i,
  AfxSig_l_w_l,
  AfxSigCmd_v,      // a command: void()
  AfxSigCmd_RANGE,  // a range of commands: void(UINT id)
};

// nMessage 0xC000 marks a registered message: nSig then holds the address of the UINT that
// holds the message's number (RegisterWindowMessage's result, known only at run time).
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;     // WM_COMMAND: the notification code (0: a command or BN_CLICKED)
  UINT nID;       // WM_COMMAND: the first identifier
  UINT nLastID;   // WM_COMMAND: the last identifier
  UINT_PTR nSig;  // an AfxSig
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                     \
 protected:                                       \
  static const AFX_MSGMAP* GetThisMessageMap();   \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }     \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                     \
    typedef theClass ThisClass;                                                         \
    typedef baseClass TheBaseClass;                                                     \
    static_assert(sizeof(ThisClass) > 0, "the class of the map");                      \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                 \
  {0, 0, 0, 0, AfxSig_end, nullptr}                                                       \
  };                                                                                      \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                     \
  }

// The stored form of a handler: its bits as the one member type entries hold. Every member of
// CCmdTarget has the same representation whatever its signature; the signature kind says which
// type to read it back as (KelFromPmsg). Copied rather than cast, since a cast between member
// types of different signatures is what compilers warn of.
template <class Member>
inline AFX_PMSG KelToPmsg(Member member) {
  static_assert(sizeof(Member) == sizeof(AFX_PMSG), "one representation for every handler");
  AFX_PMSG stored;
  std::memcpy(&stored, &member, sizeof stored);
  return stored;
}
template <class Member>
inline Member KelFromPmsg(AFX_PMSG stored) {
  static_assert(sizeof(Member) == sizeof(AFX_PMSG), "one representation for every handler");
  Member member;
  std::memcpy(&member, &stored, sizeof member);
  return member;
}

// The member converted to the exact type of its kind (the check), then to the stored form.
#define KEL_MAP_PMSG(memberType, member) KelToPmsg(static_cast<memberType>(member))
#define KEL_WND_PMSG(R, ARGS, member) KelToPmsg(static_cast<R(CCmdTarget::*) ARGS>(static_cast<R(CWnd::*) ARGS>(member)))
#define KEL_ON_WM(message, sig, R, ARGS, name) {message, 0, 0, 0, sig, KEL_WND_PMSG(R, ARGS, &ThisClass::name)},

#define ON_WM_PAINT() KEL_ON_WM(WM_PAINT, AfxSig_v_v, void, (), OnPaint)
#define ON_WM_CLOSE() KEL_ON_WM(WM_CLOSE, AfxSig_v_v, void, (), OnClose)
#define ON_WM_DESTROY() KEL_ON_WM(WM_DESTROY, AfxSig_v_v, void, (), OnDestroy)
#define ON_WM_NCDESTROY() KEL_ON_WM(WM_NCDESTROY, AfxSig_v_v, void, (), OnNcDestroy)
#define ON_WM_MOUSELEAVE() KEL_ON_WM(WM_MOUSELEAVE, AfxSig_v_v, void, (), OnMouseLeave)
#define ON_WM_CREATE() KEL_ON_WM(WM_CREATE, AfxSig_i_cs, int, (LPCREATESTRUCT), OnCreate)
#define ON_WM_NCCREATE() KEL_ON_WM(WM_NCCREATE, AfxSig_b_cs, BOOL, (LPCREATESTRUCT), OnNcCreate)
#define ON_WM_ERASEBKGND() KEL_ON_WM(WM_ERASEBKGND, AfxSig_b_D, BOOL, (CDC*), OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() KEL_ON_WM(WM_SHOWWINDOW, AfxSig_v_b_u, void, (BOOL, UINT), OnShowWindow)
#define ON_WM_ACTIVATE() KEL_ON_WM(WM_ACTIVATE, AfxSig_v_u_W_b, void, (UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_GETMINMAXINFO() KEL_ON_WM(WM_GETMINMAXINFO, AfxSig_v_mmi, void, (MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_MOVE() KEL_ON_WM(WM_MOVE, AfxSig_v_i_i, void, (int, int), OnMove)
#define ON_WM_SIZE() KEL_ON_WM(WM_SIZE, AfxSig_v_u_i_i, void, (UINT, int, int), OnSize)
#define ON_WM_TIMER() KEL_ON_WM(WM_TIMER, AfxSig_v_up, void, (UINT_PTR), OnTimer)
#define ON_WM_SETFOCUS() KEL_ON_WM(WM_SETFOCUS, AfxSig_v_W, void, (CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() KEL_ON_WM(WM_KILLFOCUS, AfxSig_v_W, void, (CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() KEL_ON_WM(WM_CAPTURECHANGED, AfxSig_v_W, void, (CWnd*), OnCaptureChanged)
#define ON_WM_SETCURSOR() KEL_ON_WM(WM_SETCURSOR, AfxSig_b_W_u_u, BOOL, (CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_KEYDOWN() KEL_ON_WM(WM_KEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() KEL_ON_WM(WM_KEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnKeyUp)
#define ON_WM_SYSKEYDOWN() KEL_ON_WM(WM_SYSKEYDOWN, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyDown)
#define ON_WM_SYSKEYUP() KEL_ON_WM(WM_SYSKEYUP, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysKeyUp)
#define ON_WM_CHAR() KEL_ON_WM(WM_CHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnChar)
#define ON_WM_SYSCHAR() KEL_ON_WM(WM_SYSCHAR, AfxSig_v_u_u_u, void, (UINT, UINT, UINT), OnSysChar)
#define ON_WM_MOUSEMOVE() KEL_ON_WM(WM_MOUSEMOVE, AfxSig_v_u_pt, void, (UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEHOVER() KEL_ON_WM(WM_MOUSEHOVER, AfxSig_v_u_pt, void, (UINT, CPoint), OnMouseHover)
#define ON_WM_LBUTTONDOWN() KEL_ON_WM(WM_LBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() KEL_ON_WM(WM_LBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() KEL_ON_WM(WM_LBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KEL_ON_WM(WM_RBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() KEL_ON_WM(WM_RBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() KEL_ON_WM(WM_RBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() KEL_ON_WM(WM_MBUTTONDOWN, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonDown)
#define ON_WM_MBUTTONUP() KEL_ON_WM(WM_MBUTTONUP, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() KEL_ON_WM(WM_MBUTTONDBLCLK, AfxSig_v_u_pt, void, (UINT, CPoint), OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() KEL_ON_WM(WM_MOUSEWHEEL, AfxSig_b_u_s_pt, BOOL, (UINT, short, CPoint), OnMouseWheel)
#define ON_WM_MOUSEHWHEEL() KEL_ON_WM(WM_MOUSEHWHEEL, AfxSig_v_u_s_pt, void, (UINT, short, CPoint), OnMouseHWheel)

// Any message, the handler taking wParam and lParam and giving the result.
#define ON_MESSAGE(message, memberFxn) \
  {message, 0, 0, 0, AfxSig_l_w_l, KEL_WND_PMSG(LRESULT, (WPARAM, LPARAM), &ThisClass::memberFxn)},
// A message numbered by RegisterWindowMessage: nMessageVariable is the UINT holding its number.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                            \
  {0xC000, 0, 0, 0, reinterpret_cast<UINT_PTR>(static_cast<const UINT*>(&(nMessageVariable))), \
   KEL_WND_PMSG(LRESULT, (WPARAM, LPARAM), &ThisClass::memberFxn)},

// Commands (WM_COMMAND): a menu or accelerator command, or a control's notification to its parent.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSigCmd_v, KEL_MAP_PMSG(void (CCmdTarget::*)(), &ThisClass::memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                            \
  {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSigCmd_RANGE,      \
   KEL_MAP_PMSG(void (CCmdTarget::*)(UINT), &ThisClass::memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                         \
  {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSigCmd_v, \
   KEL_MAP_PMSG(void (CCmdTarget::*)(), &ThisClass::memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)

// What a message map belongs to: windows and the application.
class KELPLATFORM_API CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget();
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Calls the map's handler of command nID with notification code nCode; FALSE when none.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, void* pHandlerInfo = nullptr);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // The entry for a window message (not WM_COMMAND) in this object's maps, or null.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
};

// Message maps: finding a message's entry along the chain of maps, and calling the member with
// the message's words unpacked for its signature kind. The same on both platforms.
#include <kelimage/platform/afxwin.h>

namespace {

// The stored member back in the exact type it was written with (see KEL_WND_PMSG).
template <class Member>
Member As(AFX_PMSG pfn) {
  return KelFromPmsg<Member>(pfn);
}

bool MatchesMessage(const AFX_MSGMAP_ENTRY& entry, UINT message) {
  if (entry.nMessage == 0xC000 && entry.nSig > AfxSigCmd_RANGE) {
    return *reinterpret_cast<const UINT*>(entry.nSig) == message;
  }
  return entry.nMessage == message && entry.nMessage != WM_COMMAND;
}

bool MatchesCommand(const AFX_MSGMAP_ENTRY& entry, UINT id, int code) {
  return entry.nMessage == WM_COMMAND && static_cast<int>(entry.nCode) == code && id >= entry.nID &&
         id <= entry.nLastID;
}

const AFX_MSGMAP* BaseOf(const AFX_MSGMAP* map) {
  return map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr;
}

}  // namespace

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = BaseOf(map)) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (MatchesMessage(*entry, message)) return entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void*) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr; map = BaseOf(map)) {
    for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
      if (!MatchesCommand(*entry, nID, nCode)) continue;
      if (entry->nSig == AfxSigCmd_RANGE) {
        (this->*As<void (CCmdTarget::*)(UINT)>(entry->pfn))(nID);
      } else {
        (this->*entry->pfn)();
      }
      return TRUE;
    }
  }
  return FALSE;
}

// The words of the message as the class library hands them to each kind of handler.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (pResult != nullptr) *pResult = 0;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
  if (entry == nullptr) return FALSE;
  const AFX_PMSG pfn = entry->pfn;
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const UINT flags = static_cast<UINT>(wParam);
  // An entry whose nMessage is 0xC000 is a registered message, whatever its nSig holds.
  const UINT_PTR sig = entry->nMessage == 0xC000 && entry->nSig > AfxSigCmd_RANGE ? AfxSig_l_w_l : entry->nSig;
  switch (sig) {
    case AfxSig_v_v: (this->*pfn)(); break;
    case AfxSig_v_u_pt: (this->*As<void (CCmdTarget::*)(UINT, CPoint)>(pfn))(flags, point); break;
    case AfxSig_b_u_s_pt:
      // A wheel handler that did not scroll leaves the message to the default processing.
      if (!(this->*As<BOOL (CCmdTarget::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam),
                                                                      GET_WHEEL_DELTA_WPARAM(wParam), point)) {
        return FALSE;
      }
      break;
    case AfxSig_v_u_s_pt:
      (this->*As<void (CCmdTarget::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point);
      break;
    case AfxSig_b_W_u_u:
      result = (this->*As<BOOL (CCmdTarget::*)(CWnd*, UINT, UINT)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                          LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_u_u_u:
      (this->*As<void (CCmdTarget::*)(UINT, UINT, UINT)>(pfn))(flags, LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_W: {
      // WM_CAPTURECHANGED names the window in lParam, the focus messages in wParam.
      const auto other = reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam : static_cast<LPARAM>(wParam));
      (this->*As<void (CCmdTarget::*)(CWnd*)>(pfn))(FromHandle(other));
      break;
    }
    case AfxSig_v_up: (this->*As<void (CCmdTarget::*)(UINT_PTR)>(pfn))(static_cast<UINT_PTR>(wParam)); break;
    case AfxSig_v_u_i_i:
      (this->*As<void (CCmdTarget::*)(UINT, int, int)>(pfn))(flags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case AfxSig_i_cs:
      result = (this->*As<int (CCmdTarget::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_b_cs:
      result = (this->*As<BOOL (CCmdTarget::*)(LPCREATESTRUCT)>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_b_D: {
      CDC dc;  // borrows the message's DC for the call
      dc.Attach(reinterpret_cast<HDC>(wParam));
      result = (this->*As<BOOL (CCmdTarget::*)(CDC*)>(pfn))(&dc);
      dc.Detach();
      break;
    }
    case AfxSig_v_b_u:
      (this->*As<void (CCmdTarget::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      break;
    case AfxSig_v_u_W_b:
      (this->*As<void (CCmdTarget::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                                HIWORD(wParam));
      break;
    case AfxSig_v_mmi: (this->*As<void (CCmdTarget::*)(MINMAXINFO*)>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case AfxSig_v_i_i:
      (this->*As<void (CCmdTarget::*)(int, int)>(pfn))(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    case AfxSig_l_w_l: result = (this->*As<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam); break;
    default: return FALSE;
  }
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}

// CWnd's own map: every message the window layer delivers, each to its virtual handler, so a
// derived class may override a handler, map it, or both.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCCREATE()
  ON_WM_CREATE()
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SHOWWINDOW()
  ON_WM_ACTIVATE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_MBUTTONDOWN()
  ON_WM_MBUTTONUP()
  ON_WM_MBUTTONDBLCLK()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEHWHEEL()
  ON_WM_MOUSELEAVE()
  ON_WM_MOUSEHOVER()
  ON_WM_SETCURSOR()
  ON_WM_CAPTURECHANGED()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SYSKEYDOWN()
  ON_WM_SYSKEYUP()
  ON_WM_CHAR()
  ON_WM_SYSCHAR()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_TIMER()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

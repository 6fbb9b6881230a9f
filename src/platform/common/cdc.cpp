// CDC and its paint/client variants: objects that own (or borrow) one device context. The same
// on both platforms: each member is the platform's GDI call.
#include <kelimage/platform/afxwin.h>

#include "common/client_scale_p.h"

CDC::~CDC() {
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = nullptr;
  return hDC;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  if (m_hDC != nullptr) return FALSE;  // one DC per object: attaching would fail and leak it
  return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

// The paint DC belongs to the window's paint: EndPaint releases it, never DeleteDC. A scaled
// window is painted whole (its paint DC clipped to nothing less), since what the host drew is
// shown wherever it changed; the host draws on the client-sized DC and rcPaint is in its pixels.
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  if (m_hWnd == nullptr) return;
  HDC scaled = kelplat::ScaledClientDC(m_hWnd);
  if (scaled != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  Attach(::BeginPaint(m_hWnd, &m_ps));
  SIZE client{};
  if (m_hDC == nullptr || scaled == nullptr || !kelplat::ScaledClientSize(m_hWnd, &client)) return;
  Detach();
  Attach(scaled);
  m_ps.rcPaint = RECT{0, 0, client.cx, client.cy};
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr && m_hDC != m_ps.hdc) kelplat::PresentScaled(m_hWnd, m_ps.hdc);
  if (m_hDC != nullptr) ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  HDC scaled = m_hWnd != nullptr ? kelplat::ScaledClientDC(m_hWnd) : nullptr;
  Attach(scaled != nullptr ? scaled : ::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
  if (m_hDC != nullptr && m_hDC == kelplat::ScaledClientDC(m_hWnd)) {
    HDC windowDC = ::GetDC(m_hWnd);
    if (windowDC != nullptr) {
      kelplat::PresentScaled(m_hWnd, windowDC);
      ::ReleaseDC(m_hWnd, windowDC);
    }
  } else if (m_hDC != nullptr) {
    ::ReleaseDC(m_hWnd, m_hDC);
  }
  Detach();
}

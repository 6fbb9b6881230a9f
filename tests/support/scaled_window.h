#pragma once
// The window of the scaled-window tests (both builds): each paint presents its whole back
// buffer, and each left click is logged in client pixels as the host receives it.
#include <vector>

#include <kelimage/KelImage.h>

namespace keltest {

class ScaledWnd : public CWnd {
 public:
  CKelGraphics surface;
  std::vector<CPoint> clicks;
  int paints = 0;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    surface.InitGraphics(&dc);
    surface.zangList.rectList.assign(
        1, CKelRect(0, 0, static_cast<int>(surface.GetWidth()), static_cast<int>(surface.GetHeight())));
    surface.DrawDC();
    ++paints;
  }
  void OnLButtonDown(UINT, CPoint point) override { clicks.push_back(point); }
};

}  // namespace keltest

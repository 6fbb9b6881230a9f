// kelimage-win32: a plain Win32 program: a registered window class, its window procedure, and a
// PeekMessage game loop that draws a sprite scene each frame through InitGraphics(HDC) on the
// window's DC (and through a CPaintDC on the window's object when the window asks for a paint).
//
//   kelimage-win32                until the window is closed (Escape closes it)
//   kelimage-win32 --frames N     N frames, then it presses a key itself (a posted WM_KEYDOWN
//                                 that TranslateMessage turns into WM_CHAR) and closes
// The exit code is 0 when the frames were drawn and the paint, key and character arrived.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <kelimage/KelImage.h>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr char kClassName[] = "KelImageWin32Example";

struct Scene {
  CKelGraphics surface;
  CKelColor sky{20, 70, 60};
  CKelColor ball{240, 240, 240};
  CKelSprite back, sprite;
  int x = 0, y = 80;
  bool painted = false, keyed = false, typed = false;

  void Draw(HDC hdc) {
    surface.InitGraphics(hdc);
    surface.InitSprite();
    surface.AddSprite(&back, 0, 0, kWidth, kHeight, 0, 0, 255);
    surface.AddSprite(&sprite, x, y, 20, 20, 0, 0, 255);
    surface.DrawSprite();
  }
};

LRESULT CALLBACK SceneWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* scene = reinterpret_cast<Scene*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtr(hwnd, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams));
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_PAINT: {
      CPaintDC dc(CWnd::FromHandle(hwnd));  // a temporary object for this raw window
      scene->painted = true;
      scene->Draw(dc.m_hDC);
      return 0;
    }
    case WM_KEYDOWN:
      scene->keyed = true;
      if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
      if (wParam == VK_UP) scene->y -= 4;
      if (wParam == VK_DOWN) scene->y += 4;
      return 0;
    case WM_CHAR:
      scene->typed = true;
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  const char* framesArgument = lpCmdLine != nullptr ? std::strstr(lpCmdLine, "--frames ") : nullptr;
  const int frames = framesArgument != nullptr ? std::atoi(framesArgument + 9) : 0;
  Scene scene;
  scene.surface.GdiInit();
  scene.surface.Init(kWidth, kHeight);
  scene.back.Init(&scene.sky);
  scene.sprite.Init(&scene.ball);

  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &SceneWindowProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClassName;
  if (RegisterClassEx(&wc) == 0) return 1;
  RECT frame{0, 0, kWidth, kHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowEx(0, kClassName, "KelImage Win32", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, hInstance, &scene);
  if (hwnd == nullptr) return 1;
  ShowWindow(hwnd, nCmdShow);
  UpdateWindow(hwnd);

  // The game loop: every waiting message, then one frame.
  MSG msg{};
  int drawn = 0;
  for (;;) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (msg.message == WM_QUIT) break;
    scene.x = (scene.x + 3) % (kWidth - 20);
    HDC hdc = GetDC(hwnd);
    scene.Draw(hdc);
    ReleaseDC(hwnd, hdc);
    ++drawn;
    if (frames > 0 && drawn == frames) PostMessage(hwnd, WM_KEYDOWN, 'K', 1);
    if (frames > 0 && drawn == frames + 5) DestroyWindow(hwnd);
    Sleep(10);
  }
  if (frames > 0) {
    std::printf("kelimage-win32: %d frames, paint %d key %d char %d\n", drawn, scene.painted, scene.keyed, scene.typed);
    if (drawn < frames || !scene.painted || !scene.keyed || !scene.typed) return 3;
  }
  return static_cast<int>(msg.wParam);
}

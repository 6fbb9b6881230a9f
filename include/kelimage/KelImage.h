#pragma once
// Everything a host needs: the twelve exported classes and the platform API they speak.
#include <kelimage/platform/afxwin.h>
#include <kelimage/platform/gdiplus.h>
#include <kelimage/platform/windows.h>
#include <kelimage/platform/keldiag.h>
#include <kelimage/platform/kelpng.h>

#include <kelimage/CKelBitmap.h>
#include <kelimage/CKelBrush.h>
#include <kelimage/CKelButton.h>
#include <kelimage/CKelColor.h>
#include <kelimage/CKelFont.h>
#include <kelimage/CKelGraphics.h>
#include <kelimage/CKelPen.h>
#include <kelimage/CKelRect.h>
#include <kelimage/CKelSprite.h>
#include <kelimage/CKelSpriteRect.h>
#include <kelimage/CKelTga.h>
#include <kelimage/CKelZang.h>
#include <kelimage/KelVersion.h>

#pragma once
// The GDI+ subset: start-up, value types, pictures, pens, brushes, fonts, text and drawing.
#include <kelimage/platform/gdiplus/GdiplusTypes.h>
#include <kelimage/platform/gdiplus/GdiplusInit.h>
#include <kelimage/platform/gdiplus/GdiplusImaging.h>
#include <kelimage/platform/gdiplus/GdiplusDrawing.h>
#include <kelimage/platform/gdiplus/GdiplusText.h>
#include <kelimage/platform/gdiplus/GdiplusGraphics.h>

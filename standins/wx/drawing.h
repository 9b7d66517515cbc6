// Device contexts for pictures of the screen: wx.DC, wx.ScreenDC,
// wx.MemoryDC, and wx.EmptyBitmap to draw into, as the classic API has them.
#pragma once
#include "classes.h"

namespace wxpy {

extern const ClassDef kDCClass, kScreenDCClass, kMemoryDCClass;
// EmptyBitmap(width, height, depth=-1)
extern const std::vector<Method> kDrawingFunctions;

}  // namespace wxpy

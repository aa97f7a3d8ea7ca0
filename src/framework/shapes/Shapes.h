#pragma once
// All vector shapes.

#include "framework/shapes/CurveShape.h"
#include "framework/shapes/FigureShape.h"
#include "framework/shapes/Group2D.h"
#include "framework/shapes/Object2D.h"
#include "framework/shapes/PixmapShape.h"
#include "framework/shapes/RectShape.h"
#include "framework/shapes/StringShape.h"

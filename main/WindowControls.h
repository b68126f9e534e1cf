#pragma once
// The control classes that the main window's layout is made of.

#include "widgets/BitmapButton.h"
#include "widgets/ComboBox.h"
#include "widgets/Component.h"
#include "widgets/GroupBox.h"
#include "widgets/Label.h"
#include "widgets/Led.h"
#include "widgets/PaintBox.h"
#include "widgets/Slider.h"
#include "widgets/SplashScreen.h"
#include "widgets/Timer.h"
#include "widgets/UpDown.h"
#include "widgets/ValueBox.h"

#include "controls/MyPEQHpLp.h"
#include "controls/LMyFFTDraw.h"
#include "controls/Plot.h"
#include "link/LUnitControl.h"

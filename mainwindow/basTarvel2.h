#pragma once
// The program's start-up routine: checks that a usable version of the analysis product is
// installed and opens the main window, which lives until the program ends.
#include "MainServices.h"


class frmMain;

namespace basTarvel2 {

// True when the product can be created and its Version(false), read as its leading decimal
// number, is above 2.15. The probe object is released before this returns.
bool IsAnalysisProductUsable(const MainServices& services);

// Without a usable product: the critical box "このプログラムを起動するためにはオリメンVer.2.16以降が
// 必要です" titled "TARVEL 2", no window, null. Otherwise the main window, shown modeless and
// deleted when it closes.
frmMain* Main(MainServices services);

} // namespace basTarvel2

#pragma once
// The macro page (panel 53).
#include "app/ui/pages/BlankPage.h"

class MacroPage : public BlankPage
{
};

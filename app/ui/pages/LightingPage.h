#pragma once
// The lighting page (panel 54).
#include "app/ui/pages/BlankPage.h"

class LightingPage : public BlankPage
{
};

#pragma once
// The DPI and performance page (panel 52).
#include "app/ui/pages/BlankPage.h"

class DpiPage : public BlankPage
{
};

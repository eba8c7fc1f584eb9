#pragma once
// The button assignment page (panel 50, with the key-edit panel 51 inside it).
#include "app/ui/pages/BlankPage.h"

class ButtonPage : public BlankPage
{
};

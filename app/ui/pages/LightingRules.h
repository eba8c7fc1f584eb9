#pragma once
// The lighting page's rules that need no pixels: which rows an effect shows (its parameter
// bits), how tall the page's background is for them, the brightness and speed texts, and how
// the R, G, B boxes become a colour.
#include "app/store/LightRecord.h"

#include <string>

class LightingRules
{
public:
    // The parameter bits of a record's config_func.
    enum Parameter : int
    {
        Brightness = 1,
        Speed = 2,
        OneColour = 16,
        SevenColours = 2048,
    };

    // The groups of controls an effect shows.
    struct Rows
    {
        bool brightness = false;
        bool speed = false;
        bool parameterFrame = false; // frame and caption around brightness and speed
        bool oneColour = false;      // colour frame, presets, palette, preview, R/G/B boxes
        bool sevenColours = false;   // the seven colour slots and their label
        bool operator==(const Rows&) const = default;
    };
    static Rows RowsFor(int configFunc);

    // The page background's height at scale 1 for an effect's parameter bits.
    static int BackgroundHeight(int configFunc);

    // "<prefix>: 75%" for brightness level 3 (0 %, 25 %, 50 %, 75 %, anything else 100 %).
    static std::wstring BrightnessText(const std::wstring& prefix, int level);
    // After loading "<prefix>: 2"; while the slider is dragged "<prefix>：2" (full-width colon).
    static std::wstring SpeedText(const std::wstring& prefix, int speed, bool dragging);

    // A channel box's text read as an integer and clamped to 0..255 (not a number reads as 0).
    static int ClampChannel(const std::wstring& text);
    // The COLORREF (0x00BBGGRR) of three channels, each taken modulo 256.
    static int ColourFromChannels(int red, int green, int blue);
    static int Red(int colour) { return colour & 0xFF; }
    static int Green(int colour) { return (colour >> 8) & 0xFF; }
    static int Blue(int colour) { return (colour >> 16) & 0xFF; }

    // Puts a chosen colour into the record: color_value1, and with the seven-colour set the
    // colour slot `checkedSlot` (0..6; -1 none checked) of `slots`, whose seven colours then
    // become color_value1..7.
    static void ApplyColour(LightRecord& record, int colour, int slots[7], int checkedSlot);
};

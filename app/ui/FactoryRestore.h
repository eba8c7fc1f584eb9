#pragma once
// Restoring factory settings (settings page, device page, main window): after a yes, the
// model's settings database starts afresh with its default profiles and the mouse is reset.
struct PageContext;

// False when nothing was done: no device connected (the user is told), or the user said no.
bool RestoreFactorySettings(PageContext& context);

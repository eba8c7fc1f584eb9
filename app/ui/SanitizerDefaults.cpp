// Sanitizer defaults of korvane (text and window libraries keep caches until exit).
#include "platform/ui/SanitizerDefaults.h"

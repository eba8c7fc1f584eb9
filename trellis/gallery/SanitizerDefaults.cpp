// Sanitizer defaults of the gallery (text and window libraries keep caches until exit).
#include "platform/ui/SanitizerDefaults.h"

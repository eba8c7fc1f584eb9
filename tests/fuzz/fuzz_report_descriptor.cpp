// HID report descriptors as a device hands them over: the top-level usage that hot-plug
// notifications carry and the output report lengths that writes are padded to. Any bytes
// must give an answer without crashing, reading out of bounds or padding without bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/HidapiTransport.h"
#include "platform/UdevDeviceNotifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> descriptor(data, data + size);
    uint16_t page = 0, usage = 0;
    platform::UdevDeviceNotifier::TopLevelUsage(descriptor, page, usage);
    const auto lengths = platform::HidapiTransport::OutputReportLengths(descriptor);
    for (const auto& [id, length] : lengths) {
        // Writes are padded to a bounded report, never to what a hostile count asks for.
        if (length == 0 || length > 4096) abort();
        const size_t padded = platform::HidapiTransport::PaddedWriteLength(lengths, id, 33);
        if (padded < 33 || padded > std::max<size_t>(33, length + 1)) abort();
    }
    return 0;
}

/*
 * Finds the mouse's HID interfaces, keeps one record per opened interface, and carries commands
 * and unsolicited reports between the program and the selected device. EnumerateDevice matches
 * each enumerated interface against the configured definitions, opens it (retrying for a while
 * after an arrival), reads its device information to learn its id and type, then swaps the new
 * records and handles in under m_mutex. The current device type chooses the handle in use: a cable
 * interface first, else a receiver whose mouse is on, cached until the records or the type change.
 * Exchange writes a checksummed frame and waits for its reply, parking unsolicited reports in
 * m_held so that PollNotification hands them out first. RefreshAndSelect runs a whole refresh and
 * tells the observer what was found and selected.
 */
#include "app/device/HidDeviceManager.h"

#include "app/device/CommandFrames.h"
#include "app/device/DeviceObserver.h"
#include "platform/Clock.h"
#include "platform/HidTransport.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Trace.h"
#include "platform/UserRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// A command waits for its reply through at most 50 reads of up to 30 ms each, about 1500 ms of
// silence before it counts as failed.
constexpr int ReplyReads = 50;
constexpr int ReplyTimeoutMs = 30;
// Every Exchange sleeps this long before writing, so each command takes at least 66 ms.
constexpr int PreWritePauseMs = 66;
// RequestDeviceInfoOn sleeps this long before its write and before each of its two reads: 60 ms of
// pauses plus up to 2 × 10 ms of reading per attempt.
constexpr int InfoPauseMs = 20;
constexpr int InfoReadTimeoutMs = 10;
// The length of one read for a notification, on each handle listened to in a pass.
constexpr int PollTimeoutMs = 10;
// udev creates a new node and grants the logged-in user access to it a moment after the kernel
// announces it; this long is waited for that, in steps, after an arrival.
constexpr int OpenRetryWindowMs = 1000;
// With a 1000 ms window and 200 ms pauses, a refused interface gets about five further open
// attempts after the first refusal.
constexpr int OpenRetryPauseMs = 200;

// Only these two page/usage pairs are opened; other collections of a defined device are skipped
// during enumeration.
bool AcceptedUsage(uint16_t page, uint16_t usage)
{
    return (page == 0x0001 && usage == 0x0000) || (page == 0xFF01 && usage == 0x0010);
}

// Used only for tracing: any mode other than 0 is printed as a receiver connection.
const char* ModeText(int mode)
{
    return mode == 0 ? "USB" : "2.4G";
}

} // namespace

// Bytes 4 to 7 of the device information hold the id, up to four characters, ending early at a
// zero byte; bytes 'A','B',0 give L"AB". The caller must pass at least 8 bytes.
std::wstring DeviceIdFromInfo(const uint8_t* info)
{
    std::wstring id;
    for (int i = 4; i < 8; ++i) {
        if (info[i] == 0) break;
        // The id is read as signed characters: a byte above 0x7F widens with its sign.
        id.push_back(static_cast<wchar_t>(static_cast<signed char>(info[i])));
    }
    return id;
}

// A function-local static: one manager per process, built on the first call, which is also when
// the transport's Init runs.
HidDeviceManager& HidDeviceManager::Instance()
{
    static HidDeviceManager manager;
    return manager;
}

HidDeviceManager::HidDeviceManager()
{
    platform::GetHidTransport().Init();
}

HidDeviceManager::~HidDeviceManager()
{
    // Closes every handle still open; it does nothing when none was opened and no records exist.
    CloseAll();
}

// ---------------------------------------------------------------- definitions

void HidDeviceManager::ClearDefinitions()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_definitions.clear();
}

void HidDeviceManager::AddDefinition(const DeviceDefinition& definition)
{
    // Definitions are appended without removing duplicates; lookups take them in the order added.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_definitions.push_back(definition);
}

std::vector<DeviceDefinition> HidDeviceManager::Definitions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_definitions;
}

// ---------------------------------------------------------------- records

int HidDeviceManager::LookupDeviceType(int vendorId, int productId, const std::wstring& deviceId) const
{
    // Walks the definitions in order and takes the first one that settles the type; an entry with
    // the right ids but another full device id is passed over, so a later entry can still match. A
    // definition whose deviceId has fewer than four characters answers DefaultDeviceType before
    // later entries are looked at. With no match the type is 0, which RefreshAndSelect treats as
    // no device.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const DeviceDefinition& d : m_definitions) {
        if (d.vendorId != vendorId || d.productId != productId) continue;
        // A definition without a full id stands for every device with these ids.
        if (d.deviceId.size() < 4) return DefaultDeviceType;
        if (d.deviceId == deviceId) return d.deviceType;
    }
    return 0;
}

bool HidDeviceManager::ReadDetails(HidDeviceRecord& record)
{
    // A record marked offline is not asked; it keeps whatever id and type it had.
    if (record.onlineState <= 0) return false;
    uint8_t info[InfoLength];
    // Up to three tries: a quick request, another after 500 ms, then a long read with no new
    // request, which collects an answer to either request sent before.
    bool ok = RequestDeviceInfoOn(info, record.handle);
    if (!ok) {
        platform::GetClock().SleepMs(500);
        ok = RequestDeviceInfoOn(info, record.handle);
    }
    if (!ok) {
        // A slow mouse (far from its receiver, or a busy firmware) answers after the quick
        // reads gave up. It gets the time a command's reply gets before it counts as silent,
        // so that it is used (slowly) instead of being reported as switched off.
        ok = ReadLateDeviceInfo(info, record.handle);
        // answeredLate is set by this branch alone, to true or false, so a record that answered a
        // quick request keeps its earlier value.
        record.answeredLate = ok;
        if (ok) platform::Trace(2, "  [%d] device information came late: a slow mouse", record.index);
    }
    if (!ok) return false;
    // On failure nothing below runs: the record keeps an empty id and type 0 when it is new.
    std::memcpy(record.deviceInfo.data(), info, InfoLength);
    record.deviceId = DeviceIdFromInfo(info);
    record.deviceType = LookupDeviceType(record.vendorId, record.productId, record.deviceId);
    platform::Trace(2, "  [%d] DeviceId: %s, DeviceType: %d", record.index,
                    platform::ToUtf8(record.deviceId).c_str(), record.deviceType);
    return true;
}

int HidDeviceManager::EnumerateDevice()
{
    // Builds the whole record list afresh: open every matching interface, read details, then
    // replace the old list and close its handles.
    platform::Trace(2, "========== EnumerateDevice Start ==========");
    std::vector<platform::HidInterfaceInfo> all = platform::GetHidTransport().Enumerate();
    platform::Trace(2, "Step 1: Quick scan - collecting basic device info");
    const std::vector<DeviceDefinition> definitions = Definitions();

    std::vector<HidDeviceRecord> records;
    std::vector<std::unique_ptr<platform::HidDevice>> devices;
    std::vector<platform::HidInterfaceInfo> inaccessible;
    // Opens are retried only on the first enumeration after UpdateUSBDevice saw an arrival;
    // exchange() clears the flag, so later refreshes never wait.
    const bool retry = m_arrivalPending.exchange(false);
    // Shared by every interface of this pass, so several refusals still wait one window in all.
    std::optional<int64_t> deadline; // of the retries, from the first refusal
    bool hasUsb = false;
    for (const platform::HidInterfaceInfo& hid : all) {
        auto definition =
            std::find_if(definitions.begin(), definitions.end(), [&](const DeviceDefinition& d) {
                return d.vendorId == hid.vendorId && d.productId == hid.productId;
            });
        // The first definition with matching vendor and product ids gives the connection mode; an
        // interface with no definition or another usage is not opened.
        if (definition == definitions.end() || !AcceptedUsage(hid.usagePage, hid.usage)) continue;
        if (hid.path.size() > HidDeviceRecord::MaxPath) {
            // A cut path would name another interface or none; such an interface is not used.
            platform::Trace(2, "  Skipped: path longer than %zu characters", HidDeviceRecord::MaxPath);
            continue;
        }
        platform::OpenFailure failure = platform::OpenFailure::None;
        std::unique_ptr<platform::HidDevice> device = OpenInterface(hid.path, retry, deadline, failure);
        if (!device) {
            // Other open failures are dropped without trace; refused ones are kept so that
            // InaccessibleInterfaces can report them.
            if (failure == platform::OpenFailure::AccessDenied) {
                platform::Trace(2, "  Not accessible: VID=0x%04X, PID=0x%04X, %s", hid.vendorId,
                                hid.productId, hid.path.c_str());
                inaccessible.push_back(hid);
            }
            continue;
        }
        HidDeviceRecord record;
        // The index is the record's position in the new list, which is also its handle's position
        // in devices.
        record.index = static_cast<int>(records.size());
        record.vendorId = hid.vendorId;
        record.productId = hid.productId;
        record.path = hid.path;
        // A non-owning pointer into the unique_ptr pushed below; ownership moves to m_devices with
        // the records, so the handle lives exactly as long as this list.
        record.handle = device.get();
        record.releaseNumber = hid.releaseNumber;
        record.connectionMode = definition->connectionMode;
        record.onlineState = 1;
        platform::Trace(2, "  Found [%d]: VID=0x%04X, PID=0x%04X, Mode=%s", record.index, record.vendorId,
                        record.productId, ModeText(record.connectionMode));
        if (record.connectionMode == 0) hasUsb = true;
        records.push_back(std::move(record));
        devices.push_back(std::move(device));
    }
    all.clear();
    if (hasUsb)
        platform::Trace(2, "Step 2: USB device found, SKIP reading 2.4G details (reduce HID traffic)");
    else
        platform::Trace(2, "Step 2: No USB device, will read 2.4G device details");

    // When any cable interface exists, only cable interfaces are asked for details; receivers keep
    // state 1 but no id and type 0. Without one, every interface is asked.
    for (HidDeviceRecord& record : records) {
        if (hasUsb && record.connectionMode == 0) {
            platform::Trace(2, "  [%d] USB device - reading details...", record.index);
            ReadDetails(record);
        } else if (hasUsb) {
            platform::Trace(2, "  [%d] 2.4G device - SKIP (USB exists)", record.index);
        } else if (record.connectionMode == 1) {
            record.onlineState = 1;
            platform::Trace(2, "  [%d] 2.4G state: %s", record.index, "Online");
            platform::Trace(2, "  [%d] 2.4G device - reading details...", record.index);
            ReadDetails(record);
        } else {
            ReadDetails(record);
        }
        platform::Trace(2, "  [%d] Final: VID=0x%04X, PID=0x%04X, Type=%d, Mode=%d", record.index,
                        record.vendorId, record.productId, record.deviceType, record.connectionMode);
    }

    const int total = static_cast<int>(records.size());
    // The old handles are moved out under the lock and closed after it is released, so closing
    // them never holds up other callers of m_mutex.
    std::vector<std::unique_ptr<platform::HidDevice>> old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records = std::move(records);
        m_inaccessible = std::move(inaccessible);
        old.swap(m_devices);
        m_devices = std::move(devices);
        // Reports held from handles about to close have no record left to belong to.
        m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                    [&](const HeldReport& h) {
                                        return std::none_of(
                                            m_records.begin(), m_records.end(),
                                            [&](const HidDeviceRecord& r) { return r.handle == h.handle; });
                                    }),
                     m_held.end());
        // The cached handle and index referred to the old list.
        m_cachedHandle = nullptr;
        m_cachedRecord = -1;
    }
    old.clear();
    platform::Trace(2, "========== EnumerateDevice Complete! Total=%d, HasUSB=%s ==========", total,
                    hasUsb ? "YES" : "NO");
    return total;
}

std::unique_ptr<platform::HidDevice> HidDeviceManager::OpenInterface(const std::string& path, bool retry,
                                                                     std::optional<int64_t>& deadline,
                                                                     platform::OpenFailure& failure)
{
    platform::HidTransport& transport = platform::GetHidTransport();
    platform::Clock& clock = platform::GetClock();
    // Tries the open again until it succeeds, the failure is not one that may be retried, or the
    // shared deadline has passed.
    for (;;) {
        std::unique_ptr<platform::HidDevice> device = transport.OpenPathChecked(path, failure);
        if (device) return device;
        // Only a missing node or a refused access can change in a moment, and only after an
        // arrival.
        if (!retry ||
            (failure != platform::OpenFailure::NotFound && failure != platform::OpenFailure::AccessDenied))
            return nullptr;
        // One window for the whole enumeration: several refused interfaces wait no longer.
        if (!deadline) deadline = clock.NowMs() + OpenRetryWindowMs;
        // If the first refusal came at 5000 ms, the deadline is 6000 ms; a refusal seen at 6000 ms
        // or later ends the retries.
        if (clock.NowMs() >= *deadline) return nullptr;
        clock.SleepMs(OpenRetryPauseMs);
    }
}

std::vector<platform::HidInterfaceInfo> HidDeviceManager::InaccessibleInterfaces() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inaccessible;
}

void HidDeviceManager::CloseAll()
{
    // Takes the handles out under the lock and closes them after it, like EnumerateDevice.
    std::vector<std::unique_ptr<platform::HidDevice>> devices;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing was opened and nothing is recorded: there is nothing to close.
        if (!m_opened && m_records.empty()) return;
        devices.swap(m_devices);
        m_records.clear();
        m_held.clear(); // their handles are about to close
        m_cachedHandle = nullptr;
        m_cachedRecord = -1;
        m_opened = false;
    }
    devices.clear(); // closes the handles outside the lock
}

bool HidDeviceManager::IsOpened() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opened;
}

void HidDeviceManager::SetOpened(bool opened)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_opened = opened;
}

int HidDeviceManager::ConnectionModeOfCurrent() const
{
    // Answers 0 when any record of the current type is on the cable, 1 when only receivers carry
    // it, and -1 when no record has that type.
    std::lock_guard<std::mutex> lock(m_mutex);
    bool receiver = false;
    for (const HidDeviceRecord& r : m_records) {
        if (r.deviceType != m_currentType) continue;
        if (r.connectionMode == 0) return 0;
        if (r.connectionMode == 1) receiver = true;
    }
    return receiver ? 1 : -1;
}

std::vector<HidDeviceRecord> HidDeviceManager::DevicesOfType(bool onlineOnly) const
{
    // A current type of 0 lists every record; onlineOnly keeps state 1 only, so state 2 records
    // are left out.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HidDeviceRecord> out;
    for (const HidDeviceRecord& r : m_records) {
        if (m_currentType != 0 && r.deviceType != m_currentType) continue;
        if (onlineOnly && r.onlineState != 1) continue;
        out.push_back(r);
    }
    return out;
}

std::vector<HidDeviceRecord> HidDeviceManager::Records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

bool HidDeviceManager::HasUsableDevice(int deviceType) const
{
    // Needs an id read from the device (non-empty deviceId) and a positive online state; state 2
    // counts.
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_records.begin(), m_records.end(), [&](const HidDeviceRecord& r) {
        return r.deviceType == deviceType && !r.deviceId.empty() && r.onlineState > 0;
    });
}

bool HidDeviceManager::ReleaseNumberOfMode(int connectionMode, int& releaseNumber) const
{
    // The first record with that connection mode answers, whatever its type; false while the
    // manager is not opened.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_opened) return false;
    for (const HidDeviceRecord& r : m_records) {
        if (r.connectionMode == connectionMode) {
            releaseNumber = r.releaseNumber;
            return true;
        }
    }
    return false;
}

void HidDeviceManager::SetOnlineState(int deviceType, int connectionMode, int state)
{
    // Sets the state on every record with that type and mode, cable and receiver records alike.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (HidDeviceRecord& r : m_records)
        if (r.deviceType == deviceType && r.connectionMode == connectionMode) r.onlineState = state;
}

int HidDeviceManager::CurrentDeviceType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentType;
}

void HidDeviceManager::SetCurrentDeviceType(int deviceType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The cache is cleared so that the next handle lookup searches for the new type.
    m_currentType = deviceType;
    m_cachedHandle = nullptr;
    m_cachedRecord = -1;
}

void HidDeviceManager::ClearCurrentCache()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cachedHandle = nullptr;
    m_cachedRecord = -1;
}

bool HidDeviceManager::CurrentRecord(HidDeviceRecord& record) const
{
    // Valid only after a handle lookup has filled the cache; the record is returned as a copy.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_cachedRecord < 0 || m_cachedRecord >= static_cast<int>(m_records.size())) return false;
    record = m_records[static_cast<size_t>(m_cachedRecord)];
    return true;
}

// ---------------------------------------------------------------- report exchange

uint8_t HidDeviceManager::Checksum(const uint8_t* frame)
{
    // Sums bytes 5 to 31 and keeps the low byte: 0x10 and 0xF5 with the rest zero give 0x105, so
    // 0x05. The frame must be at least 33 bytes.
    unsigned sum = 0;
    for (int i = 5; i <= 31; ++i)
        sum += frame[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

void HidDeviceManager::WriteChecksum(uint8_t* frame)
{
    frame[32] = Checksum(frame);
}

HidHandle HidDeviceManager::CurrentHandleLocked()
{
    // The caller holds m_mutex. A cable interface of the current type wins over any receiver.
    if (m_cachedHandle) return m_cachedHandle;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const HidDeviceRecord& r = m_records[i];
        if (r.deviceType == m_currentType && r.connectionMode == 0 && r.handle) {
            m_cachedHandle = r.handle;
            m_cachedRecord = static_cast<int>(i);
            return m_cachedHandle;
        }
    }
    // Only the first receiver of the type is considered: when its mouse is off the answer is
    // nullptr, and nothing is cached, so the next call searches again.
    for (size_t i = 0; i < m_records.size(); ++i) {
        const HidDeviceRecord& r = m_records[i];
        if (r.deviceType == m_currentType && r.connectionMode == 1) {
            // The receiver is used only while the mouse behind it is on.
            if (r.onlineState != 1 || !r.handle) return nullptr;
            m_cachedHandle = r.handle;
            m_cachedRecord = static_cast<int>(i);
            return m_cachedHandle;
        }
    }
    return nullptr;
}

HidHandle HidDeviceManager::CurrentHandle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return CurrentHandleLocked();
}

bool HidDeviceManager::SendCommand(uint8_t* frame, int length, bool wait)
{
    // Every failed exchange is counted in m_failedCommands.
    const bool ok = Exchange(frame, length, wait);
    if (!ok) ++m_failedCommands;
    return ok;
}

bool HidDeviceManager::Exchange(uint8_t* frame, int length, bool wait)
{
    HidHandle handle = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_opened) return false;
        // The handle is taken under the lock, but the write and reads below run without it, so
        // other callers are not held up during the wait.
        handle = CurrentHandleLocked();
    }
    if (!handle) return false;
    // Accepted lengths run from FrameLength to 1024 bytes.
    if (!frame || length < FrameLength || length > 1024) {
        platform::Trace(2, "SendCommand: bad frame length %d", length);
        return false;
    }
    // The checksum is written into the caller's frame, which is then copied for sending.
    WriteChecksum(frame);
    const size_t n = static_cast<size_t>(length);
    std::vector<uint8_t> scratch(frame, frame + n);
    platform::GetClock().SleepMs(PreWritePauseMs);
    if (handle->Write(scratch.data(), n) <= 0) return false;
    if (!wait) return false;

    // scratch goes back to the sent frame, so the caller gets its own frame back when no report
    // arrives.
    std::memcpy(scratch.data(), frame, n);
    // The command code is kept before replies overwrite anything; replies are matched against it.
    const uint8_t code = frame[1];
    std::vector<uint8_t> reply(n);
    bool ok = false;
    for (int i = 0; i < ReplyReads && !ok; ++i) {
        std::fill(reply.begin(), reply.end(), 0);
        const int got = handle->ReadTimeout(reply.data(), n, ReplyTimeoutMs);
        if (got < 0) {
            // The device is gone (unplugged, handle closed): no reply can come any more.
            platform::Trace(2, "SendCommand: read failed");
            break;
        }
        // An empty read uses up one of the 50 tries as well.
        if (got == 0) continue;
        // A status or DPI report sent while we wait is no answer; it goes to the notification
        // handling and the wait goes on.
        if (HoldIfUnsolicited(handle, reply.data(), got)) continue;
        // A short reply is taken zero-padded, never mixed with bytes of an earlier report.
        scratch = reply;
        // The last report read is what the caller gets back, even when the loop ends without a
        // match; only a status byte of zero and a reply matching the code end the wait.
        if (got < 2 || reply[1] != 0) continue;
        ok = ReplyBelongsTo(reply.data(), code);
        if (!ok)
            platform::Trace(2, "SendCommand: reply of 0x%02X skipped while waiting for 0x%02X", reply[0],
                            code);
    }
    // The frame now holds the matched reply, the last report read, or the frame as sent.
    std::memcpy(frame, scratch.data(), n);
    return ok;
}

bool HidDeviceManager::HoldIfUnsolicited(HidHandle handle, const uint8_t* report, int length)
{
    // Reports that are not unsolicited are left to the caller.
    if (length < 1 || !IsUnsolicitedReport(report)) return false;
    HeldReport held{handle, {}};
    // At most InfoLength bytes are kept; a shorter report leaves zeroes after it, since the held
    // data starts zeroed.
    std::memcpy(held.data.data(), report, static_cast<size_t>(std::min(length, InfoLength)));
    std::lock_guard<std::mutex> lock(m_mutex);
    // The mouse sends a few of these a second at most; a longer backlog only holds states that
    // newer reports have already replaced.
    if (m_held.size() >= MaxHeldReports) m_held.pop_front();
    m_held.push_back(held);
    return true;
}

bool HidDeviceManager::RequestDeviceInfoOn(uint8_t* info, HidHandle handle)
{
    // info must hold InfoLength bytes; the request sent is the first FrameLength of them.
    std::memset(info, 0, InfoLength);
    info[0] = 0x00;
    info[1] = 0x30;
    WriteChecksum(info);
    platform::GetClock().SleepMs(InfoPauseMs);
    if (handle->Write(info, FrameLength) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
        platform::GetClock().SleepMs(InfoPauseMs);
        const int got = handle->ReadTimeout(info, FrameLength, InfoReadTimeoutMs);
        if (got < 0) return false;
        // Zeroes after the bytes read, so request bytes left in the buffer never pass as part of
        // the reply.
        std::memset(info + got, 0, static_cast<size_t>(InfoLength - got));
        // A receiver's "mouse gone" report carries status 0 too; it is no device information.
        if (HoldIfUnsolicited(handle, info, got)) continue;
        // Only a status byte of zero and a reply that belongs to the device information request
        // count; other reports use up one of the two reads.
        if (got >= 2 && info[1] == 0 && ReplyBelongsTo(info, command::DeviceInfo)) return true;
    }
    return false;
}

bool HidDeviceManager::ReadLateDeviceInfo(uint8_t* info, HidHandle handle)
{
    // No request is written: this collects an answer to requests already sent, waiting as long as
    // a command's reply.
    for (int i = 0; i < ReplyReads; ++i) {
        const int got = handle->ReadTimeout(info, FrameLength, ReplyTimeoutMs);
        if (got < 0) return false;
        if (got == 0) continue;
        std::memset(info + got, 0, static_cast<size_t>(InfoLength - got));
        if (HoldIfUnsolicited(handle, info, got)) continue;
        if (got >= 2 && info[1] == 0 && ReplyBelongsTo(info, command::DeviceInfo)) return true;
    }
    return false;
}

bool HidDeviceManager::RequestDeviceInfo(uint8_t* info, HidHandle handle)
{
    // Without a handle, no traffic: the current record's device information from the last
    // enumeration is copied.
    if (!info) return false;
    if (!handle) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CurrentHandleLocked();
        // No record of the current type is usable, for instance a receiver whose mouse is off.
        if (m_cachedRecord < 0) return false;
        std::memcpy(info, m_records[static_cast<size_t>(m_cachedRecord)].deviceInfo.data(), InfoLength);
        return true;
    }
    return RequestDeviceInfoOn(info, handle);
}

// ---------------------------------------------------------------- notifications

bool HidDeviceManager::PollNotification(uint8_t* buffer, int& deviceType)
{
    // Delivers one report per call, taking the oldest held report before reading any handle.
    HidHandle handle = nullptr;
    std::vector<HidDeviceRecord> receivers;
    std::optional<HeldReport> held;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handle = CurrentHandleLocked();
        deviceType = m_currentType;
        if (!m_held.empty()) {
            held = m_held.front();
            m_held.pop_front();
        }
        // Receivers are copied so that they are read outside the lock; they are listened to only
        // when there is no current handle.
        if (!handle)
            for (const HidDeviceRecord& r : m_records)
                if (r.connectionMode == 1 && r.handle) receivers.push_back(r);
    }
    if (handle) {
        // Reports that arrived during a command's wait come first, in the order they were sent.
        // One another interface sent (a receiver behind the cable in use) is not about the
        // current device; those interfaces are not listened to while a current one exists.
        if (held && held->handle == handle) {
            std::memcpy(buffer, held->data.data(), InfoLength);
            return true;
        }
        uint8_t data[InfoLength] = {};
        const int got = handle->ReadTimeout(data, InfoLength, PollTimeoutMs);
        // Nothing within PollTimeoutMs: no notification this pass.
        if (got <= 0) return false;
        std::memcpy(buffer, data, InfoLength);
        return true;
    }
    if (held)
        for (HidDeviceRecord& r : receivers)
            if (r.handle == held->handle) {
                TakeReceiverReport(r, held->data.data(), buffer, deviceType);
                return true;
            }
    // The first receiver with data wins; the others are read on a later pass.
    for (HidDeviceRecord& r : receivers) {
        uint8_t data[InfoLength] = {};
        const int got = r.handle->ReadTimeout(data, FrameLength, PollTimeoutMs);
        if (got <= 0) continue;
        TakeReceiverReport(r, data, buffer, deviceType);
        return true;
    }
    return false;
}

void HidDeviceManager::TakeReceiverReport(HidDeviceRecord& r, const uint8_t* data, uint8_t* buffer,
                                          int& deviceType)
{
    // r is a copy; the records are updated by handle below.
    deviceType = r.deviceType;
    if (static_cast<UnsolicitedKind>(data[0]) == UnsolicitedKind::ReceiverStatus) {
        // Status 1 marks the mouse connected and fetches its information anew (again after 50 ms);
        // any other status marks it offline.
        if (data[1] == 1) {
            r.onlineState = 1;
            uint8_t info[InfoLength];
            bool ok = RequestDeviceInfoOn(info, r.handle);
            if (!ok) {
                platform::GetClock().SleepMs(50);
                ok = RequestDeviceInfoOn(info, r.handle);
            }
            // When both requests fail, the id and type read before are kept.
            if (ok) {
                std::memcpy(r.deviceInfo.data(), info, InfoLength);
                r.deviceId = DeviceIdFromInfo(info);
                r.deviceType = LookupDeviceType(r.vendorId, r.productId, r.deviceId);
            }
        } else {
            r.onlineState = 0;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Every record sharing this handle gets the new state and identity.
            for (HidDeviceRecord& mine : m_records) {
                if (mine.handle != r.handle) continue;
                mine.onlineState = r.onlineState;
                mine.deviceInfo = r.deviceInfo;
                mine.deviceId = r.deviceId;
                mine.deviceType = r.deviceType;
            }
        }
        // Then every record of the same type and mode gets the same state.
        SetOnlineState(r.deviceType, r.connectionMode, r.onlineState);
        deviceType = r.deviceType;
    }
    std::memcpy(buffer, data, InfoLength);
}

void HidDeviceManager::RefreshReceiverStates()
{
    std::vector<HidDeviceRecord> receivers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const HidDeviceRecord& r : m_records)
            if (r.deviceType == m_currentType && r.connectionMode == 1 && r.handle) receivers.push_back(r);
    }
    for (const HidDeviceRecord& r : receivers) {
        uint8_t data[InfoLength] = {};
        // Each receiver of the current type gets one short read; a receiver status report sets
        // state 1 when its byte 1 is 1 and state 2 otherwise. Any other report is dropped.
        if (r.handle->ReadTimeout(data, FrameLength, PollTimeoutMs) <= 0) continue;
        if (data[0] == 0xD1) SetOnlineState(r.deviceType, 1, data[1] == 1 ? 1 : 2);
    }
}

DeviceTask HidDeviceManager::UpdateUSBDevice(bool arrival, const std::string& path, bool usageKnown,
                                             uint16_t usagePage, uint16_t usage, bool devicePresent)
{
    // Upper-cased so matching ignores case: a path with "vid_1a2b&pid_00c3" matches the pattern
    // "VID_1A2B&PID_00C3".
    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    platform::Trace(2, "UpdateUSBDevice path: %s", upper.c_str());
    const std::vector<DeviceDefinition> definitions = Definitions();
    char ids[64];
    if (arrival) {
        for (const DeviceDefinition& d : definitions) {
            std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", d.vendorId & 0xFFFF, d.productId & 0xFFFF);
            if (upper.find(ids) == std::string::npos) continue;
            // The first definition whose ids appear decides: with another or unknown usage the
            // arrival is ignored, without trying later definitions.
            if (!usageKnown || usagePage != 0xFF01 || usage != 0x0010) return DeviceTask::None;
            // Makes the next enumeration retry refused or missing interfaces.
            m_arrivalPending = true;
            return DeviceTask::ReadArrived;
        }
        return DeviceTask::None;
    }
    // A removal matters only while a device is shown, and only for the interface whose path
    // carries &MI_02.
    if (!devicePresent) return DeviceTask::None;
    for (const DeviceDefinition& d : definitions) {
        std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X&MI_02", d.vendorId & 0xFFFF, d.productId & 0xFFFF);
        if (upper.find(ids) != std::string::npos) return DeviceTask::ReadAfterRemoval;
    }
    return DeviceTask::None;
}

// ---------------------------------------------------------------- refresh steps

int HidDeviceManager::RefreshDevices()
{
    // Marks the manager opened even when nothing was found, so commands may run as soon as a
    // device appears.
    ClearCurrentCache();
    CloseAll();
    const int total = EnumerateDevice();
    SetOpened(true);
    return total;
}

bool HidDeviceManager::RefreshAndSelect(DeviceObserver& observer)
{
    const std::wstring key = platform::DeviceName();
    // The type chosen last time, kept in the user registry under the device's name.
    const int saved = platform::UserRegistry::ReadInt(key, L"DeviceType");
    RefreshDevices();
    // With type 0 every record is listed; the saved type is then set again so that handle lookups
    // aim at it.
    SetCurrentDeviceType(0);
    const std::vector<HidDeviceRecord> all = DevicesOfType(false);
    SetCurrentDeviceType(saved);

    // Every device is first shown absent; each record with a known type (above 0) then reports its
    // own state and version.
    observer.OnAllDevicesState(OnlineState::Absent);
    int firstType = 0;
    bool savedPresent = false;
    for (const HidDeviceRecord& r : all) {
        if (r.deviceType <= 0) continue;
        if (firstType == 0) firstType = r.deviceType;
        if (r.deviceType == saved) savedPresent = true;
        observer.OnDeviceState(r.deviceType, ConnectionMode(r.connectionMode), OnlineState(r.onlineState));
        observer.OnDeviceVersion(r.deviceType, r.releaseNumber);
    }
    if (firstType != 0) {
        // The observer chooses; it is offered the saved type, or the first known type when the
        // saved one is not present. The choice is stored for the next run.
        const int selected = observer.SelectDevice(saved, savedPresent ? saved : firstType);
        SetCurrentDeviceType(selected);
        platform::UserRegistry::WriteInt(key, L"DeviceType", selected);
        observer.OnDeviceSelected(selected);
    }
    // Any record counts as present, even a receiver whose type could not be read.
    const bool present = !all.empty();
    observer.OnDevicePresent(present);
    observer.OnShowView(present ? ConnectionMode(ConnectionModeOfCurrent()) : ConnectionMode::None);
    observer.OnCloseTransientPopups();
    return present;
}

void HidDeviceManager::ResetForTests()
{
    // CloseAll takes m_mutex itself, so it runs before the lock below is taken.
    CloseAll();
    m_arrivalPending = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_inaccessible.clear();
    m_definitions.clear();
    m_currentType = 0;
    m_opened = false;
}

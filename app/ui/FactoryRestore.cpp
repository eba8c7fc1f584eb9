/*
 * Restores factory settings in a fixed order. It checks that a device is connected and described,
 * then asks the user to confirm. It clears the worker's read state, then deletes and recreates the
 * model's settings database. Default profiles are rebuilt, and the active profile is handed to the
 * worker before the reset task is queued.
 */
#include "app/ui/FactoryRestore.h"

#include "app/device/DeviceTaskWorker.h"
#include "app/documents/LanguageText.h"
#include "app/store/SettingsStore.h"
#include "app/ui/DeviceSession.h"
#include "app/ui/Dialogs.h"
#include "app/ui/pages/Page.h"
#include "platform/Paths.h"

namespace {

constexpr int kNoDeviceText = 576;
constexpr int kNoticeTitle = 57;
constexpr int kConfirmText = 570;
constexpr int kConfirmTitle = 571;

} // namespace

bool RestoreFactorySettings(PageContext& context)
{
    DeviceSession& session = context.session;
    // The description is required as well as the connection, because the database name below comes
    // from it.
    if (!session.connected || !session.description) {
        context.dialogs.ShowMessageBox(LanguageText(kNoDeviceText), LanguageText(kNoticeTitle), Dialogs::Ok);
        return false;
    }
    if (!context.dialogs.ShowMessageBox(LanguageText(kConfirmText), LanguageText(kConfirmTitle),
                                        Dialogs::OkCancel))
        return false;
    // The next read task reads the mouse again instead of trusting what it read before.
    context.worker.ClearReadTypes();
    const std::string folder = platform::SettingsFolder();
    const std::wstring database = session.description->databaseName;
    // The store is closed before the file is deleted, then reopened under the same folder and
    // name, so later store calls work on the fresh database.
    context.store.CloseDatabase();
    context.store.DeleteDeviceDatabase(folder, database);
    context.store.OpenDeviceDatabase(folder, database);
    // Copied into locals so that the callback captures the shared pointer and the type by value,
    // not the session.
    const auto description = session.description;
    const int type = session.selectedDevice;
    session.profile = context.store.EnsureProfiles([description, type](int profile) {
        DeviceDescription copy = *description;
        ApplyDeviceDefaults(copy, type, profile, false);
    });
    // Only a positive profile number is passed to the worker; zero or less leaves the worker's
    // profile unchanged.
    if (session.profile > 0) context.worker.SetProfile(session.profile);
    context.worker.Enqueue(DeviceTask::FactoryReset);
    context.dialogs.ShowSavingTip();
    return true;
}

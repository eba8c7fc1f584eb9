#pragma once
// Switching the programs over to one mouse model: its settings database, its description, and
// what the task worker takes of the description.
#include "app/documents/DeviceDescription.h"

class DeviceTaskWorker;

// Makes the settings folder exist, switches the store to the model's database, reads its
// description and tells the worker whether the model has lighting and how a new profile gets
// the model's defaults. False when the description cannot be read.
bool UseModel(DeviceTaskWorker& worker, int deviceType, DeviceDescription& description);

/*
 * Keeps the process-wide picker in a ServiceSlot whose fallback is the dialog picker.
 */
#include "platform/FilePicker.h"

#include "platform/DialogFilePicker.h"
#include "platform/ServiceSlot.h"

using Slot = ServiceSlot<FilePicker, DialogFilePicker>;

FilePicker::~FilePicker()
{
    // Otherwise instance() could return a destroyed picker.
    Slot::forget(this);
}

FilePicker& FilePicker::instance()
{
    return Slot::instance();
}

FilePicker* FilePicker::install(FilePicker* picker)
{
    return Slot::install(picker);
}

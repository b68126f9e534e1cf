/*
 * Keeps the host by reference, so the host must outlive it.
 */
#include "dialogs/EffectDialog.h"

EffectDialog::EffectDialog(DialogHost& host, QWidget* parent)
    : ModalForm(parent)
    , FHost(host)
{
}

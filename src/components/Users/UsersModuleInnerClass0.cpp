/*
 * Supplies the common avatar to the shared row drawing.
 */
#include "components/Users/UsersModuleInnerClass0.h"

#include "skins/PictureBook.h"

UsersModuleInnerClass0::UsersModuleInnerClass0(QObject* parent)
    : RosterRow(PictureBook::picture(PictureBook::Picture::Avatar), parent)
{
}

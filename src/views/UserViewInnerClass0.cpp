/*
 * Gives the base row the user picture for the density class current at construction.
 */
#include "views/UserViewInnerClass0.h"

#include "platform/DensityClass.h"
#include "skins/PictureBook.h"

UserViewInnerClass0::UserViewInnerClass0(QObject* parent)
    : RosterRow(PictureBook::picture(PictureBook::Picture::User, DensityClass::current()), parent)
{
}

#pragma once

#include <QString>
#include <vector>

#include "colour/colour.h"

// Every form in which the program writes a colour, for the places of the
// window that offer them all: the details window and the inspector boxes'
// "复制为" menu.
namespace window {

struct ShownForm {
    QString name;
    QString text;
};

// The forms of a plain colour, in the order the program lists its forms.
std::vector<ShownForm> everyForm(colour::Colour colour);

}  // namespace window

// Greying a button's labels while it can't be tapped: the level list asks for it, the shell's DisableText does it.
#pragma once

class ButtonTextColour {
 public:
  virtual void DisableTextColor() = 0;

 protected:
  ~ButtonTextColour() = default;
};

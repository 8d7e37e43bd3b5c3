// The larger-text setting applied to the interface's text scale.
#include "ui/LargerTextSetting.h"

#include "ui/InterfaceTextScale.h"

namespace Tovrelune::UI {

void LargerTextSetting::OnEnable() {
    if (settings) _onChanged = settings->Changed.Subscribe([this] { Apply(); });
    Apply();
}

void LargerTextSetting::OnDisable() {
    _onChanged.Reset();
    InterfaceTextScale::SetFactor(1.0f);
}

void LargerTextSetting::Apply() {
    const bool larger = settings && settings->LargerText();
    InterfaceTextScale::SetFactor(larger ? InterfaceTextScale::Larger : 1.0f);
}

}  // namespace Tovrelune::UI

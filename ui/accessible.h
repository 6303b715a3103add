// Lets a screen reader see the picture buttons as buttons it can press.
#pragma once

#include <QString>

class QWidget;

namespace tavelkorn {

// Marks a picture control as a button with a spoken name. Its accessible
// "press" action posts it a press and a release, as a click would.
void MakeAccessibleButton(QWidget* control, const QString& name);

// Installs the accessibility factory for those buttons; once per program.
void InstallAccessibleButtons();

}  // namespace tavelkorn

#include "resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE names a function outside any namespace.
static void InitBoth() {
    Q_INIT_RESOURCE(pictures_at_rest);
    Q_INIT_RESOURCE(pictures);
}

namespace tavelkorn {

void InitPictureResources() {
    static const bool done = (InitBoth(), true);
    (void)done;
}

}  // namespace tavelkorn

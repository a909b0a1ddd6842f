// Not built yet: there are no script instances to clear.
#include "script/script_instances.h"

void clear_script_instance_tables() {}

// The script instances of creatures and objects.
#pragma once

void clear_script_instance_tables();

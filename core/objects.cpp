#include "core/objects.h"

object_record objects[object_count];

void construct_object(object_record& object) { object = object_record(); }

void reset_object(object_record& object) {
  int16_t number = object.number;
  object = object_record();
  object.number = number;
}

bool object_exists(const object_record& object) { return object.object_type >= 0; }

# Property rows, values and their display conversions; the row makers and the field table's
# tree builder.
list(APPEND BV_MODEL_SOURCES
  property/CPropItem.cpp
  property/CPropItemList.cpp
  property/CPropValue.cpp
  property/DisplayText.cpp
  property/FieldTable.cpp
  property/PropertyRows.cpp)

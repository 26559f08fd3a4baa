#ifndef FRACTALMETATYPES_H
#define FRACTALMETATYPES_H

// Registers the records that travel in QVariant values and settings, with their
// stream operators, under their fixed names. Call once at start-up, before any
// settings are read.
void registerFractalMetaTypes();

#endif

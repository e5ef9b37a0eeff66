#pragma once

#include <QString>

// A table of the shared database: its one-letter name in SQL text, its number and its title.
struct TableDescriptor {
    QString strName;
    qint32 lngID = 0;
    QString strDescription;
};

extern TableDescriptor tableA, tableE, tableM, tableG, tableH, tableL, tableN, tableO, tableP, tableV, tableW, tableR,
    tableC, tableB;

// Fills the fourteen table descriptors.
void defineTables();

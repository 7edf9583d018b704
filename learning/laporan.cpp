#include "learning/laporan.h"

const std::string Laporan::db_Name[11] = {
    "belajar1", "belajar2", "belajar3", "belajar4", "belajar5", "belajar6",
    "belajar7", "bermain1", "bermain2", "bermain3", "bermain4",
};

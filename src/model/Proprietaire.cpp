/*
 * Supplies the default list of hive models, taken from ModelesRuches.
 */
#include "model/Proprietaire.h"

#include "model/Vocabulaires.h"

QStringList TProprietaire::Modeles() const
{
    return ModelesRuches();
}

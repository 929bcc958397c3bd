#pragma once
// The key/value settings the till reads, and their readers.
#include <QString>

#include <cstdint>

namespace bv {
namespace db {
class Connection;
}

struct TConfigChave {
  QString Chave;
  QString Nome;
  QString Identificador;
};

extern const TConfigChave cfgSelecionaPrecoProduto;
extern const TConfigChave cfgSelecionaPrecoProdutoTexto1;
extern const TConfigChave cfgSelecionaPrecoProdutoTexto2;
extern const TConfigChave cfgSelecionaPrecoProdutoTexto3;
extern const TConfigChave cfgProduto3PrecosF8;
extern const TConfigChave cfgPrincipalPesquisaProduto3Precos;
extern const TConfigChave cfgPrincipalPesquisaProduto3PrecosComTitulo;

// A stored setting read as a flag: a number is true when it is not zero; otherwise "True" or "False" in
// any case; any other text, the empty one included, is false.
bool ConfigTextoVerdadeiro(const QString& texto);

// The stored text, unchanged; empty without a row.
QString LerConfigTexto(const TConfigChave& cfg, int32_t empresa = 0, db::Connection* conn = nullptr);
bool LerConfigBoolean(const TConfigChave& cfg, int32_t empresa = 0, db::Connection* conn = nullptr);

} // namespace bv

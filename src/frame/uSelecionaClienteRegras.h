#pragma once
// The rules of the customer picker (TFSelecionaCliente) over the utility data module's customer list:
// the list's condition and order, the searches that move its current row, where Enter goes, the result
// and which rows are drawn highlighted. The window only maps its controls to them.
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"

#include <cstdint>

// The shop settings the picker follows (TDMConexao.QConfiguracao).
struct TConfigSelecionaCliente {
  bool ExibeCodFicha = false;          // pdvexibecodfichacliente: the code column is codigoficha
  bool NaoExibirBloqueado = false;     // pdvnaoexibirclientebloqueado: inactive customers not listed
  bool DestacarBloqueado = false;      // pdvdestacarclientebloqueadoaopesquisar: inactive rows in red
  bool PesquisaDiretoNome = false;     // pdvpesquisaclientediretononome
  bool PesquisaDiretoTelefone = false; // pdvpesquisaclientediretonotelefone
  // From the open configuration row; a setting that cannot be read is off.
  static TConfigSelecionaCliente Le();
};

// The controls the focus can go to.
enum class TFocoCliente { Codigo, Nome, CPFCNPJ, Telefone, Grade, Confirmar };

class TSelecionaClienteRegras final : public bv::ui::PedidoJanela {
public:
  TSelecionaClienteRegras(bv::db::Query& Lista, const TConfigSelecionaCliente& Config);
  QString Janela() const override { return QStringLiteral("TFSelecionaCliente"); }

  bv::db::Query& Lista; // TDMUteis.QListaCliente
  const TConfigSelecionaCliente Config;
  int32_t CodCliente = 0; // the result: 0 when none was chosen
  int Ordem = 1;          // the radio items "Código", "Nome", "CPF/CNPJ"

  QString ColunaCodigo() const; // codigoficha or codcliente
  QString RotuloCodigo() const; // "Cód. Ficha" or "Código"
  // FormShow: the list loaded and where the focus starts; the result stays as it was.
  TFocoCliente Inicia();
  // Reloads the list: no condition but "inativo is false" when inactive customers are hidden, ordered
  // by the chosen item, on its first row.
  void AtivaListaCliente();

  // The searches move the current row to the first one that starts with the text (letter case aside);
  // the code search to the row whose code equals it. False, the row unchanged, when none matches.
  bool PesquisaNome(const QString& Texto);
  bool PesquisaCPFCNPJ(const QString& Texto);
  bool PesquisaTelefone(const QString& Texto);
  bool PesquisaCodigo(const QString& Texto);
  // Enter in the code edit: the grid when the text is the current row's code; otherwise the code edit
  // is emptied (LimpaCodigo) and the focus goes to the name.
  TFocoCliente EnterCodigo(const QString& Texto, bool& LimpaCodigo) const;

  // "Confirmar": the current row's codcliente when above 0. "Cancelar": 0. Esc keeps the result.
  void Confirmar();
  void Cancelar() { CodCliente = 0; }
  // The current row's codcliente, 0 on an empty list.
  int32_t CodigoAtual() const;
  // After a registration (F10, "+") or an edit (F2): the list reloaded, on that customer.
  void AposCadastro(int32_t Codigo);
  // A row of that inativo is drawn in red.
  bool Destaca(bool Inativo) const { return Config.DestacarBloqueado && Inativo; }

private:
  bool Procura(const char* Coluna, const QString& Texto);
};

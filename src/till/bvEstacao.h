#pragma once
// The station context: what the code above the till reads of the station it runs on (its connection,
// its till row, the open sale, the logged operator, the shop's settings, its devices), by member. The program's is the
// main data module's (Estacao()); a rules class takes an IEstacao& so that its tests hand it their own
// (tests/support/bvTestEstacao.h).
#include "entities/company/DTO.Emitente.h"
#include "entities/company/DTO.Funcionario.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "entities/config/bvChavesConfig.h"
#include "entities/sale/DTO.Venda.h"
#include "entities/till/DTO.Caixa.h"
#include "frame/bvEstacaoFrame.h"
#include "frame/uDM1Sql.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "platform/device/KitDevicesIntf.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace bv::db {
class Connection;
class Query;
} // namespace bv::db

namespace bv::pdv {

// Its connection, till row dataset, keyboard lock and consent employee are the frame's (IEstacaoFrame).
class IEstacao : public bv::frame::IEstacaoFrame {
public:
  // The till row as last read (Codcaixa 0 while no till is open); Atualiza reads it again first.
  virtual const TCaixa& Caixa(bool Atualiza = false) = 0;
  // The open sale: the sale on screen, else the one the till row names; 0 without one.
  virtual int32_t CodVenda() = 0;
  // The open sale's date of issue; zero without one.
  virtual TDateTime DataVenda() = 0;
  // The logged operator; Codfuncionario 0 before the login. Its password is never read.
  virtual const TFuncionario& Operador() = 0;
  // The settings row of the key's table, open (for the typed readers below).
  virtual bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& Chave) = 0;
  // The settings row of the key's table read again when it has been read (a setting the program just stored).
  virtual void RelerConfiguracao(bv::config::TChaveCampo Chave) = 0;
  // The employee whose consent released the last action that asked for one (AutorizaAdministrador); 0
  // when none did.
  virtual int32_t FuncionarioLiberacao() = 0;
  // The station's copy of the NFC-e settings row (configuracaonfce) read again: the settings window stored it.
  virtual void RelerConfiguracaoNFCe() = 0;

  // --- The till's commands, settings edits and shift ---
  // The station's statement, prepared once (bv::dm1sql::Prepara): the data module's own, a test station's on
  // its connection. Its user sets the parameters, runs it and closes it.
  virtual bv::db::Query& Comando(bv::dm1sql::TComando C) = 0;
  // The settings row of that table as the station holds it (the one LinhaConfiguracao reads), to read
  // again, edit and store.
  virtual bv::db::Query& TabelaConfiguracao(bv::config::TTabelaConfig Tabela) = 0;
  // (LinhaCaixa, the frame's, answers the till row open; Caixa() follows it.)
  // The shop as the station read it (an empty record without a row) and whether it is a pharmacy, a
  // column the record does not carry.
  virtual const TEmitente& Emitente() = 0;
  virtual bool Farmacia() = 0;
  // The NFC-e settings row as the station holds it (RelerConfiguracaoNFCe reads it again); empty without one.
  virtual const TConfiguracaoNfce& ConfiguracaoNFCe() = 0;
  // The sale on screen; 0 without one (CodVenda also answers the sale the till row names).
  virtual int32_t CodVendaTela() = 0;
  // The till blocked but for the shift's end: the logged user may not work on the open shift.
  virtual bool BloqueadoSomenteFechamento() = 0;
  virtual void SetBloqueadoSomenteFechamento(bool Bloqueado) = 0;
  // Makes the employee of that key the operator, once the caller checked his own password (true); false
  // when there is none, the operator staying who he was.
  virtual bool TrocaOperador(int32_t CodFuncionario) = 0;

  // The station's devices, as the login set them up; empty where the station has none.
  virtual std::shared_ptr<ibvTefApi> Tef() = 0;
  virtual std::shared_ptr<ibvPixCD> PixCD() = 0;
  virtual std::shared_ptr<IKitBAL> Balanca() = 0;
  virtual std::shared_ptr<IKitPosPrinter> ImpressoraPos() = 0;

  // --- The sale screen: its datasets, the sale routines' statements and the screen's state ---
  // The sale on screen, its items, the look-up lists and the statements the sale routines run, by name:
  // the station's statements (Comando).
  bv::dm1sql::TTelaVenda TelaVenda()
  {
    using C = bv::dm1sql::TComando;
    return {Comando(C::Venda),           Comando(C::ItensVenda),
            Comando(C::Funcionario),     Comando(C::LocalizaProduto),
            Comando(C::ListaProduto),    Comando(C::ListaProduto1),
            Comando(C::VerificaQuantidadeMaxima), Comando(C::ProdutosReceita),
            Comando(C::AtualizaPrecoProduto),     Comando(C::CancelaProdutoVenda),
            Comando(C::VerificaVendaAberta)};
  }
  // The till row's state and sale (codvenda as text, empty for none) stored; Caixa() holds them after.
  // The queries given are opened after the write in its round trip (the screen's datasets read again
  // with it).
  virtual void GravaCaixa(const QString& Status, const QString& CodVenda, const std::vector<bv::db::Query*>& Juntos) = 0;
  void GravaCaixa(const QString& Status, const QString& CodVenda) { GravaCaixa(Status, CodVenda, {}); }
  // The counter scale's last reading: the weight its event delivered, the component's last-reading value
  // and whether the reading was accepted for the item being entered.
  struct TLeituraBalanca {
    double& Peso;
    double& UltimoPeso;
    bool& Liberado;
  };
  virtual TLeituraBalanca LeituraBalanca() = 0;
  // A card transaction waiting for its confirmation; reset as a sale starts.
  virtual bool& ConfirmarTransacaoTEF() = 0;
  // The program's version, written into every new sale.
  virtual QString VersaoApp() = 0;
  // The sale on screen, the members named read from its row; an empty record without one.
  TVenda VendaNaTela(std::initializer_list<bv::Membro<TVenda>> Membros);

  bool Configuracao(bv::config::TChaveLogica Chave)
  {
    return bv::config::Logico(LinhaConfiguracao(*Chave), Chave);
  }
  double ConfiguracaoNumero(bv::config::TChaveNumerica Chave)
  {
    return bv::config::Numero(LinhaConfiguracao(*Chave), Chave);
  }
  // The setting's field (a text or a picture); null without a row.
  bv::db::Field* CampoConfiguracao(bv::config::TChaveCampo Chave)
  {
    return bv::config::Campo(LinhaConfiguracao(*Chave), *Chave);
  }
};

// The station this program runs: the installed one, else the main data module's.
IEstacao& Estacao();
// Installs a station in place of the main data module's (null: back to it); returns the one replaced.
IEstacao* SetEstacao(IEstacao* E);
// The installed station; null while the main data module's is the station.
IEstacao* EstacaoInstalada();

} // namespace bv::pdv

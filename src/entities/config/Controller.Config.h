#pragma once
// The key/value settings store, read on every use (no cache), and the loading and saving of the controls
// bound to it. Each (company,) chave, nome, identificador holds one row.
#include "entities/config/DTO.Config.h"
#include "persistence/bvDAO.h"

#include <vector>

// A control bound to one setting: it knows its three key parts (read and written) and gives and takes its
// value as text.
class IconfComponenteC {
public:
  virtual ~IconfComponenteC() = default;
  virtual void SetConteudo(const QString& valor) = 0;
  virtual QString GetConteudo() const = 0;
  virtual QString Get_01_Chave() const = 0;
  virtual QString Get_02_Nome() const = 0;
  virtual QString Get_03_Identificador() const = 0;
  virtual void Set_01_Chave(const QString& valor) = 0;
  virtual void Set_02_Nome(const QString& valor) = 0;
  virtual void Set_03_Identificador(const QString& valor) = 0;
};

class TController_Config {
public:
  TController_Config() = delete;

  static bv::ibvDAO<TConfig> GetDaoConfig(bv::db::Connection* conn = nullptr);
  // The stored value, empty when there is no row (or it is null). The company counts on MySQL only.
  static QString GetConfigConteudo(int32_t empresa, const QString& chave, const QString& nome,
                                   const QString& identificador, bv::db::Connection* conn = nullptr);
  static QString GetConfigConteudo(const QString& chave, const QString& nome, const QString& identificador,
                                   bv::db::Connection* conn = nullptr);
  // Stores the value, updating the setting's row or inserting it, in one statement.
  static void SetConfigConteudo(int32_t empresa, const QString& chave, const QString& nome,
                                const QString& identificador, const QString& conteudo,
                                bv::db::Connection* conn = nullptr);
};

// The bound controls of one window. A save is refused until a load has succeeded, so a window whose
// load failed never overwrites the stored settings with what its controls happen to hold.
class TConfigFormulario {
public:
  // `carregado`: the controls already hold the stored values (a window loaded earlier).
  explicit TConfigFormulario(std::vector<IconfComponenteC*> controles, bool carregado = false)
      : controles_(std::move(controles)), carregado_(carregado)
  {
  }

  // Gives every control its stored value; an error leaves the remaining controls as they were and
  // passes on.
  void Carrega(bv::db::Connection* conn = nullptr);
  // Stores every control's value, in order; an error stops there and passes on. Raises without writing
  // when the last load did not succeed.
  void Grava(bv::db::Connection* conn = nullptr);
  bool Carregado() const { return carregado_; }

private:
  std::vector<IconfComponenteC*> controles_;
  bool carregado_ = false;
};

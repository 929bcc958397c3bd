-- Saved orderings of the back-office lists, and the indexes of the change history and list layouts.
create table if not exists ordenacao (
  codordenacao serial not null,
  modulo varchar(150) default '',
  nomeordenacao varchar(200) default '',
  posicionainiciolista boolean default false,
  tipo varchar(30) default 'ordenacao',
  constraint pk_ordenacao primary key (codordenacao)
);
create index if not exists ordenacao_modulo on ordenacao (modulo);

alter table ordenacaocampo add column if not exists condicao varchar(10) default '';
alter table ordenacaocampo add column if not exists condicaovalor varchar(150) default '';
create index if not exists ordenacaocampo_codordenacao on ordenacaocampo (codordenacao);
-- Sort fields kept from before the orderings table existed stay as they are; new ones need their ordering.
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'fk_ordenacaocampo_ordenacao') then
    alter table ordenacaocampo add constraint fk_ordenacaocampo_ordenacao foreign key (codordenacao)
      references ordenacao (codordenacao) on update no action on delete no action not valid;
  end if;
end $$;

create index if not exists historicoregistro_codregistro on historicoregistro (codregistro);
create index if not exists historicoregistro_codfuncionario on historicoregistro (codfuncionario);
create index if not exists historicoregistro_modulo on historicoregistro (modulo);
create index if not exists historicoregistro_sequenciaregistro on historicoregistro (sequenciaregistro);
create index if not exists historicoregistro_tabelabanco on historicoregistro (tabelabanco);
create index if not exists historicoregistro_tipoalteracao on historicoregistro (tipoalteracao);
create index if not exists historicoregistro_modulo_datahora on historicoregistro (modulo, datahora);

create index if not exists configuracaoformulario_funcionario on configuracaoformulario (codfuncionario, formulario);
create index if not exists configuracaoformulariolistas_configuracao
  on configuracaoformulariolistas (codconfiguracaoformulario, nomelista);

-- A neighbourhood's name is what the register and the delivery look it up by.
create index if not exists bairro_nome on bairro (upper(nome));

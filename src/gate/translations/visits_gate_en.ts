<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Portaria</name>
    <message>
        <source>Registrar a saída de %1 (visita %2) agora, %3?</source>
        <comment>CONFIRMA_SAIDA</comment>
        <translation>Record the exit of %1 (visit %2) now, %3?</translation>
    </message>
    <message>
        <source>A visita %1 (%2) já tem saída: %3.</source>
        <comment>JA_SAIU</comment>
        <translation>Visit %1 (%2) already has an exit: %3.</translation>
    </message>
    <message>
        <source>A visita %1 não existe mais: foi excluída em outra estação.</source>
        <comment>NAO_EXISTE</comment>
        <translation>Visit %1 no longer exists: it was deleted on another workstation.</translation>
    </message>
    <message>
        <source>A saída não foi registrada: a entrada da visita %1 é depois de agora (%2).</source>
        <comment>ENTRADA_DEPOIS</comment>
        <translation>The exit was not recorded: visit %1 entered later than now (%2).</translation>
    </message>
    <message>
        <source>Nenhuma visita sem saída para "%1".</source>
        <comment>NENHUMA</comment>
        <translation>No visit without an exit for "%1".</translation>
    </message>
    <message>
        <source>Escolha a visita</source>
        <comment>ESCOLHA</comment>
        <translation>Choose the visit</translation>
    </message>
    <message>
        <source>(%2x) %1</source>
        <comment>REPETIDO</comment>
        <translation>(%2x) %1</translation>
    </message>
    <message>
        <source>%1 já está na planta desde %2 (visita %3), sem saída. Registrar agora a saída dessa visita?</source>
        <comment>NA_PLANTA</comment>
        <translation>%1 has been on site since %2 (visit %3), with no exit. Record that visit's exit now?</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>CODIGO</comment>
        <translation>Number</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>VISITANTE</comment>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>RG / CPF</source>
        <comment>DOCUMENTO</comment>
        <translation>ID document</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>ENTRADA</comment>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>B_SaidaAgora</comment>
        <translation>Exit n&amp;ow</translation>
    </message>
    <message>
        <source>Saída a&amp;gora</source>
        <comment>SaidaAgora1</comment>
        <translation>Exit n&amp;ow</translation>
    </message>
    <message>
        <source>Saída rápi&amp;da:</source>
        <comment>L_SaidaRapida</comment>
        <translation>&amp;Quick exit:</translation>
    </message>
    <message>
        <source>Saída rápida</source>
        <comment>SaidaRapida1</comment>
        <translation>Quick exit</translation>
    </message>
    <message>
        <source>Registra a saída da visita selecionada com a hora atual do servidor (F9)</source>
        <comment>B_SaidaAgora</comment>
        <translation>Records the selected visit's exit at the server's current time (F9)</translation>
    </message>
    <message>
        <source>Documento, placa ou número da visita (crachá); Enter registra a saída (F6)</source>
        <comment>E_SaidaRapida</comment>
        <translation>Document, plate or visit number (badge); Enter records the exit (F6)</translation>
    </message>
</context>
</TS>

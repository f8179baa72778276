package com.tarvo.mobileapp.plimsa;

import com.vexlo.test.PluginScript;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;

/**
 * One conversion, finished after the script's number of polls: each poll before that reports one
 * more share of progress; the last one writes the script's WAV to the converted folder, named
 * after the source, and reports success (or the copy's failure).
 */
public final class ConvertResult {
  public static final int result_processing = 0;
  public static final int result_succeed = 1;
  public static final int result_failed = 2;

  private final String source;
  private final int pollsNeeded = PluginScript.conversionPolls;
  private int polls;
  private int result = result_processing;
  private String path = "";
  private String failureMsg = "";

  ConvertResult(String source) {
    this.source = source;
  }

  public int getResult() {
    PluginScript.note("ConvertResult.getResult");
    if (result == result_processing && polls++ >= pollsNeeded) finish();
    return result;
  }

  public float getProgress() {
    PluginScript.note("ConvertResult.getProgress");
    return (float) polls / (pollsNeeded + 1);
  }

  public String getPath() {
    PluginScript.note("ConvertResult.getPath");
    return path;
  }

  public String getFailureMsg() {
    PluginScript.note("ConvertResult.getFailureMsg");
    return failureMsg;
  }

  private void finish() {
    if (PluginScript.convertedWav == null) {
      result = result_failed;
      failureMsg = "Invalid data found when processing input";
      return;
    }
    String name = new File(source).getName();
    int dot = name.lastIndexOf('.');
    File target = new File(PluginScript.convertedFolder, (dot > 0 ? name.substring(0, dot) : name) + ".wav");
    try {
      Files.copy(new File(PluginScript.convertedWav).toPath(), target.toPath(), StandardCopyOption.REPLACE_EXISTING);
      path = target.getPath();
      result = result_succeed;
    } catch (IOException e) {
      failureMsg = e.toString();
      result = result_failed;
    }
  }
}
